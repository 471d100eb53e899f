/*
 * Reads and writes INI-style profile files, keeping each file parsed into lines with their byte
 * ranges. A write splices new bytes into the old ones, and every other byte stays as it was.
 * ReadProfile serves every reader from a mutex-guarded cache keyed by path and checked against the
 * file's stat stamp. saveBytes writes through QSaveFile and puts the written bytes into the cache.
 * profileWrite turns setting a key, deleting a key and deleting a section into one splice each,
 * while numbers and dates are stored as text by NumberText and DateText. IniFile creates one
 * shared instance on first use, and ResetIniFile drops it and empties the cache.
 */
#include "core/avbINIacc.h"

#include "core/Seams.h"
#include "core/TextCut.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringDecoder>
#include <memory>
#include <sys/stat.h>
#include <time.h>

namespace {

// The value buffer holds 255 characters, of which the profile reading fills at most 254.
constexpr qsizetype kValueChars = 254;
const QString kProgramName = QStringLiteral("Vellacor");

// One line of the file: its byte range and what it holds.
struct Line {
    // Other is a non-empty line without "=" that begins with neither ";" nor "[". It is listed and
    // found like a key but holds no value.
    enum Kind { Blank, Comment, Section, Key, Other };
    qsizetype begin = 0; // first byte
    // Splicing [begin, next) removes a whole line including its line end, while [begin, end)
    // replaces only the content and keeps the line end.
    qsizetype end = 0;   // end of the content, before the line end
    qsizetype next = 0;  // first byte of the next line
    Kind kind = Blank;
    QString name;  // section name, or key name (for Other: the whole trimmed line)
    QString value; // key value, blanks and matching quotes removed
};

// The file as bytes and lines.
struct Profile {
    QByteArray bytes;
    bool exists = false;
    // Set when the bytes are not valid UTF-8. Decoding and encoding then use windows-1252, so
    // written text matches the file's own encoding.
    bool ansi = false;
    // The line end of the file's first line, used for the lines that writes add. A missing file,
    // or one without any LF, keeps "\n".
    QByteArray eol = "\n";
    QList<Line> lines;

    // A default Profile has exists false and no lines; it stands for a file that is missing or
    // unreadable.
    Profile() = default;
    explicit Profile(const QByteArray& content) { load(content); }

    void load(const QByteArray& content) {
        exists = true;
        bytes = content;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString probe = utf8.decode(bytes); // decoding happens on the conversion to QString
        // A single invalid UTF-8 sequence anywhere in the file switches the whole file to
        // windows-1252.
        ansi = utf8.hasError();
        const qsizetype firstEol = bytes.indexOf('\n');
        if (firstEol > 0 && bytes.at(firstEol - 1) == '\r')
            eol = "\r\n";
        // A UTF-8 byte-order mark is skipped so it does not become part of the first line's name.
        // Its three bytes lie before every line, so splices keep them.
        qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (pos < bytes.size()) {
            Line line;
            line.begin = pos;
            qsizetype nl = bytes.indexOf('\n', pos);
            line.next = nl < 0 ? bytes.size() : nl + 1;
            line.end = nl < 0 ? bytes.size() : nl;
            // A CR before the LF is left out of the content but stays between end and next.
            if (line.end > line.begin && bytes.at(line.end - 1) == '\r')
                --line.end;
            parse(line);
            lines.append(line);
            pos = line.next;
        }
    }

    QString decode(const QByteArray& b) const { return ansi ? Vb::DecodeAnsi(b) : QString::fromUtf8(b); }
    QByteArray encode(const QString& text) const { return ansi ? Vb::EncodeAnsi(text) : text.toUtf8(); }

    void parse(Line& line) const {
        const QString text = decode(bytes.mid(line.begin, line.end - line.begin)).trimmed();
        if (text.isEmpty()) {
            line.kind = Line::Blank;
        } else if (text.startsWith(QLatin1Char(';'))) {
            line.kind = Line::Comment;
        } else if (text.startsWith(QLatin1Char('['))) {
            line.kind = Line::Section;
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            // Text after "]" is ignored, and a header without "]" takes the rest of the line. "[
            // Main ] x" gives "Main"; "[Main" gives "Main".
            line.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        } else if (const qsizetype eq = text.indexOf(QLatin1Char('=')); eq >= 0) {
            line.kind = Line::Key;
            line.name = text.left(eq).trimmed();
            QString v = text.mid(eq + 1).trimmed();
            // Only a matching pair of double or single quotes is removed: a quoted "a b" gives a
            // b, while a value with only an opening quote keeps it.
            if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
                v.back() == v.front())
                v = v.mid(1, v.size() - 2);
            line.value = v;
        } else {
            // A line without "=" names a key without a value: it is listed, and reading it gives the default.
            line.kind = Line::Other;
            line.name = text;
        }
    }

    // Section and key names match without regard to case.
    static bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
    static bool isKey(const Line& l) { return l.kind == Line::Key || l.kind == Line::Other; }

    // The index of the first header of the section, or -1.
    qsizetype findSection(const QString& section) const {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].kind == Line::Section && same(lines[i].name, section))
                return i;
        return -1;
    }
    // The index of the next header after the one at `header`, or the number of lines.
    qsizetype sectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < lines.size() && lines[i].kind != Line::Section)
            ++i;
        return i;
    }
    // The index of the key's line in the first section of that name that holds it, or -1.
    qsizetype findKey(const QString& section, const QString& key) const {
        // Sections with the same name are searched in file order. A key found only in a later
        // duplicate section is found there, and writes change it there.
        for (qsizetype h = 0; h < lines.size(); ++h) {
            if (lines[h].kind != Line::Section || !same(lines[h].name, section))
                continue;
            const qsizetype end = sectionEnd(h);
            for (qsizetype i = h + 1; i < end; ++i)
                if (isKey(lines[i]) && same(lines[i].name, key))
                    return i;
        }
        return -1;
    }

    // The file with the bytes [from, to) replaced.
    QByteArray spliced(qsizetype from, qsizetype to, const QByteArray& insert) const {
        // Equal from and to insert; an empty insert deletes.
        return bytes.left(from) + insert + bytes.mid(to);
    }
    // A line end before `pos` when the byte before it does not end a line.
    QByteArray eolBefore(qsizetype pos) const {
        // When the last line has no line end, this keeps an added line from joining it.
        return pos > 0 && bytes.at(pos - 1) != '\n' ? eol : QByteArray();
    }
};

// What tells a file's version apart without reading it: a write by anyone changes one of these.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    // A failing stat gives exists false and all zeros, so two stamps of a missing file compare
    // equal.
    static FileStamp Of(const QString& path) {
        FileStamp stamp;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return stamp;
        stamp.exists = true;
        stamp.size = qint64(st.st_size);
        stamp.inode = qint64(st.st_ino);
        // Seconds and nanoseconds are combined into one count of nanoseconds.
        stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        return stamp;
    }
    bool operator==(const FileStamp&) const = default;
};

// The files read so far, each read and decoded once and kept: a start reads its settings many times, and
// a large file took seconds when every read decoded it anew. A file whose stamp changed is read again; the
// program's own writes replace the kept copy.
struct ProfileCache {
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const Profile> profile;
        // When the kept copy was last known to match the file.
        qint64 checkedNs = 0;
    };
    QMutex mutex;
    QHash<QString, Entry> entries;
    // Counts only the files actually parsed from disk, as FileReads reports. A reread with
    // unchanged bytes does not count, and neither does a save.
    qint64 reads = 0;
};

ProfileCache& profileCache() {
    // A function-local static, built on first use.
    static ProfileCache cache;
    return cache;
}

qint64 NowNs() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The stamp's times move in steps of the system's clock tick: a file changed within the same tick as the
// last check, to the same size, keeps its stamp. A file whose stamp is older than the last check by more
// than that is kept as it is; a younger one has its bytes compared, and is decoded again only when they
// differ.
constexpr qint64 kStampStepNs = 2'000'000'000;

std::shared_ptr<const Profile> ReadProfile(const QString& path) {
    ProfileCache& cache = profileCache();
    const QMutexLocker locker(&cache.mutex);
    const FileStamp stamp = FileStamp::Of(path);
    auto it = cache.entries.find(path);
    const bool known = it != cache.entries.end() && it->stamp == stamp;
    // A file stamped at t and checked at t+3 s comes from the cache without a read. Checked at t+1
    // s, its bytes are read and compared. A missing file with an unchanged stamp keeps giving its
    // empty profile.
    if (known && (!stamp.exists || qMax(stamp.modifiedNs, stamp.changedNs) + kStampStepNs < it->checkedNs))
        return it->profile;
    // The time is taken before the read, so checkedNs is never later than the moment the bytes
    // were read.
    const qint64 now = NowNs();
    QByteArray bytes;
    bool readable = false;
    if (stamp.exists) {
        QFile f(path);
        readable = f.open(QIODevice::ReadOnly);
        if (readable)
            bytes = f.readAll();
    }
    // Same stamp and same bytes: the parsed copy is kept, and only its check time moves, which
    // saves decoding. A changed stamp always leads to a new parse.
    if (known && readable && it->profile->exists && bytes == it->profile->bytes) {
        it->checkedNs = now;
        return it->profile;
    }
    // A missing or unreadable file is kept as an empty Profile, so reads give their defaults; its
    // stamp is recorded all the same.
    auto profile = readable ? std::make_shared<const Profile>(bytes) : std::make_shared<const Profile>();
    if (readable)
        ++cache.reads;
    cache.entries.insert(path, {stamp, profile, now});
    return profile;
}

void saveBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file. Any
    // failure throws with the path in its text.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw VbError(VbErr::PathFileAccess,
                      VbErrorText(VbErr::PathFileAccess) + QStringLiteral(" (") + path + QStringLiteral(")"));
    ProfileCache& cache = profileCache();
    const QMutexLocker locker(&cache.mutex);
    // The cache gets the bytes just written with their new stamp, so the next read parses them
    // without opening the file.
    cache.entries.insert(path, {FileStamp::Of(path), std::make_shared<const Profile>(bytes), NowNs()});
}

// Writes, or with an unset value deletes, a key; with an unset key deletes the whole section. A file that
// cannot be written loses the value; the log says so.
void profileWrite(const QString& path, const QString& section, const QString* key, const QString* value) {
    // Every failure, including a throw from saveBytes, is logged here and not passed on.
    try {
        const std::shared_ptr<const Profile> kept = ReadProfile(path);
        const Profile& p = *kept;
        const qsizetype header = p.findSection(section);
        if (!key) {
            // Deleting a section that is not there writes nothing.
            if (header < 0)
                return;
            const qsizetype end = p.sectionEnd(header);
            // Removes everything from the first header of that name up to the next header or the
            // file end, comments and blank lines included. Later sections with the same name stay.
            const qsizetype to = end < p.lines.size() ? p.lines[end].begin : p.bytes.size();
            saveBytes(path, p.spliced(p.lines[header].begin, to, QByteArray()));
            return;
        }
        const qsizetype at = p.findKey(section, *key);
        if (!value) {
            if (at >= 0)
                saveBytes(path, p.spliced(p.lines[at].begin, p.lines[at].next, QByteArray()));
            return;
        }
        if (at >= 0) {
            const Line& l = p.lines[at];
            // The content is rewritten as the stored name, "=" and the value. Leading blanks,
            // spacing around "=" and quotes go, while the line end stays. An Other line becomes a
            // key line here.
            saveBytes(path, p.spliced(l.begin, l.end, p.encode(l.name + QLatin1Char('=') + *value)));
            return;
        }
        const QByteArray keyLine = p.encode(*key + QLatin1Char('=') + *value) + p.eol;
        if (header >= 0) {
            // After the section's last line that is not blank, so that blank separator lines stay below it.
            qsizetype last = header;
            // With a header, then a=1, a blank line and the next header, the new line goes after
            // a=1, so the blank line stays above the next section. An empty section gets the line
            // right after its header.
            for (qsizetype i = header + 1; i < p.sectionEnd(header); ++i)
                if (p.lines[i].kind != Line::Blank)
                    last = i;
            const qsizetype pos = p.lines[last].next;
            // When that line is the file's last and has no line end, eolBefore adds one first.
            saveBytes(path, p.spliced(pos, pos, p.eolBefore(pos) + keyLine));
            return;
        }
        // A new section goes at the end. eolBefore completes an unterminated last line, and one
        // more line end gives a blank line before the header unless the file already ends with a
        // blank line.
        QByteArray tail = p.eolBefore(p.bytes.size());
        if (!p.lines.isEmpty() && p.lines.back().kind != Line::Blank)
            tail += p.eol;
        tail += p.encode(QLatin1Char('[') + section + QLatin1Char(']')) + p.eol + keyLine;
        // A missing file is created here, holding only the header and the key, in UTF-8 with LF
        // line ends.
        saveBytes(path, p.bytes + tail);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("avbINIacc: WriteString"), e);
    }
}

// Gives the first character that is neither a letter nor a quote mark, so "dd.MM.yyyy" gives "."
// and a format made only of letters gives the fallback.
QChar separatorOf(const QString& format, QChar fallback) {
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\''))
            return c;
    return fallback;
}

// DateSerial and TimeSerial: parts beyond their range carry over; two-digit years 0-29 are 2000-2029 and
// 30-99 are 1930-1999.
QDateTime dateSerial(int year, int month, int day, int hour, int minute, int second) {
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Months are counted from year 0 so that month 13 or 0 carries into the next or previous year;
    // floor division keeps negative counts right. Year 10, month 14 gives 24133 months, which is
    // February 2011.
    const int months = year * 12 + (month - 1);
    const int y = months >= 0 ? months / 12 : (months - 11) / 12;
    // Day carries through addDays, so day 0 gives the last day of the month before.
    const QDate date = QDate(y, months - y * 12 + 1, 1).addDays(day - 1);
    // Dates before year 100 or after 9999 throw, as do invalid ones.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        throw VbError(VbErr::InvalidProcedureCall);
    // Time parts carry through addSecs, so hour 25 gives 1:00 on the next day.
    return QDateTime(date, QTime(0, 0)).addSecs(qint64(hour) * 3600 + qint64(minute) * 60 + second);
}

std::unique_ptr<avbINIacc>& iniInstance() {
    static std::unique_ptr<avbINIacc> ini;
    return ini;
}

} // namespace

avbINIacc& IniFile() {
    auto& ini = iniInstance();
    // Created on the first call with the default path. Later calls return the same object until
    // ResetIniFile.
    if (!ini)
        ini = std::make_unique<avbINIacc>();
    return *ini;
}

void ResetIniFile() {
    // Drops only the instance and the cached files; nothing on disk changes.
    iniInstance().reset();
    ProfileCache& cache = profileCache();
    const QMutexLocker locker(&cache.mutex);
    cache.entries.clear();
}

qint64 avbINIacc::FileReads() {
    ProfileCache& cache = profileCache();
    const QMutexLocker locker(&cache.mutex);
    return cache.reads;
}

avbINIacc::avbINIacc() {
    // The default file is the program name with ".INI" in the folder that AppPath gives.
    m_path = WithSlash(AppPath()) + kProgramName + QStringLiteral(".INI");
}

void avbINIacc::setUsePfad(qint16 mode) {
    // Modes outside 0 to 3 fall back to 2.
    m_usePfad = mode >= 0 && mode <= 3 ? mode : 2;
}

// An absolute name is taken as it is. A name without "." gets ".INI", and a "." in a folder name
// also counts here. Mode 1 uses the config folder. Modes of 0 or below, or a program folder that
// IsHDfix accepts, use the program folder. Otherwise the temp folder (mode 2) or the config folder
// is used, holding a copy of the program folder's file.
QString avbINIacc::GetPfadName(const QString& name, qint16 mode) const {
    if (QDir::isAbsolutePath(name))
        return name;
    QString file = name;
    if (!file.contains(QLatin1Char('.')))
        file += QStringLiteral(".INI");
    const QString folder = WithSlash(AppPath());
    const QString candidate = folder + file;
    QString bareName;
    QString extension;
    FileNameSplit(candidate, nullptr, &bareName, extension);
    const QString bare = bareName + QLatin1Char('.') + extension;
    if (mode == 1)
        return GetWinPfad() + bare;
    if (mode < 1 || IsHDfix(folder))
        return candidate;
    const QString target = (mode == 2 ? GetTempPfad() : GetWinPfad()) + bare;
    if (!IsFileDa(target) && QFileInfo::exists(candidate)) {
        // An empty target is removed first because QFile::copy does not overwrite. The copy gets
        // owner write permission so that later saves can replace it.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (QFile::copy(candidate, target))
            QFile::setPermissions(target,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // The target is returned even when no copy was made, so the first write creates the file
    // there.
    return target;
}

void avbINIacc::FileName(const QString& name) {
    m_path = GetPfadName(name, m_usePfad);
}

void avbINIacc::ClearAbschnitt(const QString& section) {
    profileWrite(m_path, section, nullptr, nullptr);
}

void avbINIacc::ClearSchlüssel(const QString& section, const QString& key) {
    profileWrite(m_path, section, &key, nullptr);
}

QString avbINIacc::GetSystemPfad() {
    return QStringLiteral("/etc/");
}

QString avbINIacc::GetWinPfad() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Falls back to the home folder when Qt knows no config folder.
    if (dir.isEmpty())
        dir = QDir::homePath();
    return WithSlash(dir);
}

QString avbINIacc::GetTempPfad() {
    return WithSlash(QDir::tempPath());
}

QStringList avbINIacc::ReadAbschnitte() const {
    const std::shared_ptr<const Profile> kept = ReadProfile(m_path);
    const Profile& p = *kept;
    QStringList names;
    for (const Line& l : p.lines)
        if (l.kind == Line::Section && !names.contains(l.name, Qt::CaseInsensitive))
            names.append(l.name);
    return names;
}

QStringList avbINIacc::ReadSchlüssel(const QString& section) const {
    const std::shared_ptr<const Profile> kept = ReadProfile(m_path);
    const Profile& p = *kept;
    QStringList names;
    // Keys from every section with that name are gathered, Other lines included.
    for (qsizetype h = 0; h < p.lines.size(); ++h) {
        if (p.lines[h].kind != Line::Section || !Profile::same(p.lines[h].name, section))
            continue;
        for (qsizetype i = h + 1; i < p.sectionEnd(h); ++i)
            if (Profile::isKey(p.lines[i]) && !names.contains(p.lines[i].name, Qt::CaseInsensitive))
                names.append(p.lines[i].name);
    }
    return names;
}

QString avbINIacc::readRaw(const QString& section, const QString& key, const QString& defaultText) {
    const std::shared_ptr<const Profile> kept = ReadProfile(m_path);
    const Profile& p = *kept;
    const qsizetype at = p.findKey(section, key);
    // An Other line gives the default, just as a missing key does. The value then goes through
    // Vb::LeftWhole with the kValueChars limit, and m_lastLength keeps the resulting length.
    QString value = at >= 0 && p.lines[at].kind == Line::Key ? p.lines[at].value : defaultText;
    value = Vb::LeftWhole(value, kValueChars);
    m_lastLength = qint32(value.size());
    return value;
}

QString avbINIacc::ReadString(const QString& section, const QString& key, const QString& defaultText) {
    const QString value = readRaw(section, key, defaultText);
    // A ";" starts an inline comment, so "5 ; note" gives "5" with the blanks before ";" trimmed.
    // A value without ";" comes back as read.
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return value;
    return Vb::Trim(value.left(semicolon));
}

QString avbINIacc::NumberText(double value) {
    // Uses 15 significant digits, with a blank in place of the sign for numbers that are not
    // negative: 42 gives " 42", and -1.5 gives "-1.5".
    const QString digits = QString::number(value, 'g', 15);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString avbINIacc::DateText(const QDateTime& value) {
    const QLocale loc = QLocale::system();
    const QChar ds = separatorOf(loc.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    const QChar ts = separatorOf(loc.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    const QDate d = value.date();
    const QTime t = value.time();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // A fixed layout of MM, DD, YYYY, hh, mm and ss with the user's separators. ReadDate reads the
    // parts at offsets 0, 3, 6, 11, 14 and 17 whatever the separators are.
    return two(d.month()) + ds + two(d.day()) + ds +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + QLatin1Char(' ') + two(t.hour()) +
           ts + two(t.minute()) + ts + two(t.second());
}

qint32 avbINIacc::ReadInt(const QString& section, const QString& key, qint32 defaultValue) {
    // The default goes in as text, so it takes the same Val and half-to-even CLng path as a stored
    // value. Unlike ReadString, readRaw keeps any ";" comment. A number beyond the 32-bit range
    // throws VbError(6) from CLng.
    return Vb::CLng(Vb::Val(readRaw(section, key, NumberText(defaultValue))));
}

double avbINIacc::ReadFloat(const QString& section, const QString& key, double defaultValue) {
    return Vb::Val(readRaw(section, key, NumberText(defaultValue)));
}

QDateTime avbINIacc::ReadDate(const QString& section, const QString& key, const QDateTime& defaultValue) {
    try {
        const QString s = readRaw(section, key, DateText(defaultValue));
        auto part = [&s](qsizetype from, qsizetype length) {
            // CInt throws on a piece that is not numeric; the catch below handles that.
            return int(Vb::CInt(QVariant(s.mid(from, length))));
        };
        // Parts are taken by position, matching DateText's layout. Any throw, from CInt or from
        // dateSerial's range check, returns a fixed fallback date-time instead.
        return dateSerial(part(6, 4), part(0, 2), part(3, 2), part(11, 2), part(14, 2), part(17, 2));
    } catch (const std::exception&) {
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    }
}

void avbINIacc::WriteString(const QString& section, const QString& key, const QString& value) {
    profileWrite(m_path, section, &key, &value);
}

void avbINIacc::WriteInt(const QString& section, const QString& key, qint32 value) {
    // Whole numbers are written through the same NumberText form as floats, with a leading blank
    // when not negative.
    WriteString(section, key, NumberText(value));
}

void avbINIacc::WriteFloat(const QString& section, const QString& key, double value) {
    WriteString(section, key, NumberText(value));
}

void avbINIacc::WriteDate(const QString& section, const QString& key, const QDateTime& value) {
    WriteString(section, key, DateText(value));
}

bool avbINIacc::IsHDfix(const QString& path) {
    QFileInfo fi(path);
    QString dir = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    // Walks up to the nearest folder that exists; a path with no existing part asks about the
    // root.
    while (!QFileInfo::exists(dir) && dir != QDir::rootPath())
        dir = QFileInfo(dir).absolutePath();
    const QStorageInfo storage(dir);
    // Read-only, unready and unknown storage counts as not fixed, as do the network, optical and
    // web file systems listed below.
    if (!storage.isValid() || !storage.isReady() || storage.isReadOnly())
        return false;
    static const QList<QByteArray> notFixed = {"nfs",     "nfs4",  "cifs",       "smb3",
                                               "smbfs",   "sshfs", "fuse.sshfs", "9p",
                                               "iso9660", "udf",   "davfs",      "fuse.davfs2"};
    if (notFixed.contains(storage.fileSystemType()))
        return false;
    // Block devices say in sysfs whether their medium is removable; a partition asks its disk.
    const QString device = QFileInfo(QString::fromLocal8Bit(storage.device())).fileName();
    // canonicalFilePath resolves the sysfs link to the device's own folder, so "/.." reaches the
    // disk of a partition. A missing entry gives an empty path.
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + device).canonicalFilePath();
    if (!device.isEmpty() && !sys.isEmpty()) {
        for (const QString& candidate :
             {sys + QStringLiteral("/removable"), sys + QStringLiteral("/../removable")}) {
            QFile f(candidate);
            if (f.open(QIODevice::ReadOnly))
                return f.readAll().trimmed() != "1";
        }
    }
    return true;
}

// Strips one leading double quote and everything from the next one. The extension comes after the
// last "." of the last path part, and the name after the last "/" or "\". A quoted "/a/b.c/d.ini"
// followed by " x" gives folder "/a/b.c/", name "d" and extension "ini". "/a/b/" gives an empty
// folder and the name "/a/b/".
void avbINIacc::FileNameSplit(const QString& path, QString* folder, QString* name, QString& extension) {
    QString p = path;
    if (p.startsWith(QLatin1Char('"')))
        p.remove(0, 1);
    const qsizetype quote = p.indexOf(QLatin1Char('"'));
    if (quote >= 0)
        p.truncate(quote);
    auto isSep = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    QString rest = p;
    extension.clear();
    for (qsizetype i = p.size() - 1; i >= 0; --i) {
        if (isSep(p[i]))
            break;
        if (p[i] == QLatin1Char('.')) {
            extension = p.mid(i + 1);
            rest = p.left(i);
            break;
        }
    }
    qsizetype lastSep = -1;
    for (qsizetype i = rest.size() - 1; i >= 0 && lastSep < 0; --i)
        if (isSep(rest[i]))
            lastSep = i;
    const bool noFolder = lastSep < 0 || lastSep == rest.size() - 1;
    if (folder)
        *folder = noFolder ? QString() : rest.left(lastSep + 1);
    if (name)
        *name = noFolder ? rest : rest.mid(lastSep + 1);
}

bool avbINIacc::IsFileDa(const QString& file) {
    const QFileInfo fi(file);
    // An empty file counts as absent, so GetPfadName copies over it.
    return fi.isFile() && fi.size() > 0;
}
