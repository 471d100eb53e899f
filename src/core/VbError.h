#pragma once
// The one error type that substitutes and conversions throw to their callers: a number, a description and a
// source, as the log lines and message boxes show them.
#include <QString>
#include <exception>
#include <string>

// Error numbers that the program raises itself (the classic run-time numbers where one fits).
namespace VbErr {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int FileNotFound = 53;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidProcedureCall = 5;
constexpr int SubscriptOutOfRange = 9;
constexpr int ObjectNotSet = 91;
} // namespace VbErr

// The standard message text for an error number ("Path/File access error" for 75 …).
QString VbErrorText(int number);

class VbError : public std::exception {
public:
    VbError(int number, QString description, QString source = QString())
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toStdString()) {}
    // An error with the standard text of its number.
    explicit VbError(int number) : VbError(number, VbErrorText(number)) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};
