#pragma once
// Forces the user's locale variables for one test and puts them back afterwards; the string table then
// determines its language again.
#include "core/Localisation.h"

#include <QByteArray>
#include <QList>
#include <utility>

class LocaleEnv {
public:
    // Variables not named are unset.
    explicit LocaleEnv(const QByteArray& lang, const QByteArray& messages = {}, const QByteArray& all = {},
                       const QByteArray& numeric = {}) {
        for (const char* name : kNames)
            m_saved.append({name, qgetenv(name)});
        set("LANG", lang);
        set("LC_MESSAGES", messages);
        set("LC_ALL", all);
        set("LC_NUMERIC", numeric);
        ResetResourceLanguage();
    }
    ~LocaleEnv() {
        for (const auto& [name, value] : m_saved)
            set(name, value);
        ResetResourceLanguage();
    }
    LocaleEnv(const LocaleEnv&) = delete;
    LocaleEnv& operator=(const LocaleEnv&) = delete;

private:
    static constexpr const char* kNames[] = {"LANG", "LC_MESSAGES", "LC_ALL", "LC_NUMERIC"};
    static void set(const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QList<std::pair<const char*, QByteArray>> m_saved;
};
