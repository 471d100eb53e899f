#pragma once
// What every part of the upload page shares: the templates in the program's "transfer" folder, their
// "$$name$$" tokens, the fixed hidden-input line, and the text form in which values go into the page.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Transfer_lib {

// Replaces the first "$$name$$" (letter case ignored) with the value. Gives resultSoFar when the token was
// found, False when not; the page is then unchanged.
bool ReplaceToken(QString& page, const QString& name, const QString& value, bool resultSoFar);
// The first line of the text that holds the name (letter case ignored), with a CR before its LF; "" when
// none.
QString GetTemplateLine(const QString& text, const QString& name);
// "True" when the value converts to true (-1, 1, "True"), "False" for 0, "False" and Null. A text that is no
// Boolean throws VbError(13).
QString BoolText(const QVariant& value);

// The fixed hidden input used instead of a template, with its CR LF (57 characters).
inline const QString kHiddenInputLine =
    QStringLiteral("<input type=\"hidden\" name=\"{0}$$Nr$$\" value=\"$$Data$$\">\r\n");
// The hidden-input line for the field name, number and data; every "{0}", "$$Nr$$" and "$$Data$$" is
// replaced exactly. The data must be HTML already (see HtmlEscape).
QString HiddenInput(const QString& field, const QString& nr, const QString& data);

// A value as HTML text: "&", "<", ">" and '"' as entities, CR and LF as "&#13;" and "&#10;", and every
// character that windows-1252 cannot hold as a numeric character reference.
QString HtmlEscape(const QString& value);
// The text with every character that windows-1252 cannot hold as a numeric character reference; the rest
// unchanged.
QString AnsiSafe(const QString& text);

// A value's text in a row: whole numbers in decimal, other numbers with "." as decimal separator, texts as
// they are, Null and a missing column as "".
QString ValueText(const QVariant& value);
// A stored date-time in the one form that every page sends, whatever the user's locale: "dd.MM.yyyy
// HH:mm:ss"; the time left out at exactly midnight, the date left out for a time of day alone (day
// 1899-12-30). Null gives ""; a text that is no date-time goes as it is.
QString UploadDateText(const QVariant& value);

// A template from the transfer folder as the template reader gives it ("" when missing).
QString ReadTemplate(const QString& name);
// One copy of a row template: its first "$$Nr$$" replaced by nr (unless nr is null) and its first "$$Data$$"
// by the data, HTML-escaped. "" for an empty template.
QString FillRow(const QString& rowTemplate, const QString& nr, const QString& data);
// The values joined by the separator, followed by the closing separator.
QString Entry(const QStringList& values, QChar separator, QChar closing);

// Registers the resources of the transfer folder (":/transfer/…").
void InitTransferResources();
// The seven templates that ship with the program.
QStringList TemplateNames();
// The shipped text of a template ("" for an unknown name).
QByteArray ShippedTemplate(const QString& name);
// Writes every shipped template that the transfer folder lacks; a file that is there stays as it is.
// False when a missing one could not be written.
bool InstallTemplates();

// Removes the separators that a free text in a row must not hold (the local data keep them). Counts what
// it removed, so the builder can say so once in the log.
class SeparatorFilter {
public:
    explicit SeparatorFilter(QString separators) : m_separators(std::move(separators)) {}
    QString operator()(const QString& text);
    // One log line "Transfer_lib: <procedure>: separators removed from free texts" when anything was removed.
    void LogIfRemoved(const QString& procedure) const;
    bool Removed() const { return m_removed > 0; }

private:
    QString m_separators;
    int m_removed = 0;
};

} // namespace Transfer_lib
