/*
 * Helpers over variant lists, a process-wide map of stored answers, zero padding, combo look-up
 * and text files. CompareVariants is the shared ordering rule: SortArray, RemoveFromArray and
 * GetKeyByItem compare through it, while ArrayContains compares upper-cased texts instead.
 * InitAnswers empties StoredAnswers, and AddAnswer keeps the first answer given for a key. The
 * combo look-up and file writing log their failures through LogWrite rather than passing them on.
 */
#include "core/Vellacor_lib_general.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"

#include <QComboBox>
#include <QFile>
#include <QUuid>

namespace Vellacor_lib {

QString GetAppVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(VELLACOR_VERSION_MAJOR)
        .arg(VELLACOR_VERSION_MINOR)
        .arg(VELLACOR_VERSION_PATCH);
}

QMap<int, int> StoredAnswers;

namespace {
// Numbers, Booleans and Empty compare by their values.
bool comparesAsNumber(const QVariant& v) {
    // Empty counts as a number so that it compares as 0. A text never does, even when it reads as
    // a number: "10" against 9 compares "10" with "9" and gives -1.
    return !v.isValid() || v.typeId() == QMetaType::Bool || Vb::IsNumberType(v);
}
} // namespace

qint32 KeyTextPosition(const QString& keyText) {
    // Without ";", lastIndexOf gives -1 and the whole text is read. "a;b;7" gives 7, "12" gives
    // 12, and a tail that is not a whole number gives 0.
    return keyText.mid(keyText.lastIndexOf(QLatin1Char(';')) + 1).toInt();
}

int CompareVariants(const QVariant& a, const QVariant& b) {
    if (comparesAsNumber(a) && comparesAsNumber(b)) {
        const double x = a.isValid() ? a.toDouble() : 0, y = b.isValid() ? b.toDouble() : 0;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = a.toString(), y = b.toString();
    const int c = QString::compare(x, y, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Each pass swaps slot i with any later element that is smaller, so slot i ends up holding the
// smallest remaining element. Equal elements can change order: [2a, 2b, 1] becomes [1, 2b, 2a].
QVariantList& SortArray(QVariantList& a) {
    for (qsizetype i = 0; i < a.size(); ++i)
        for (qsizetype j = i + 1; j < a.size(); ++j)
            if (CompareVariants(a[i], a[j]) > 0)
                std::swap(a[i], a[j]);
    return a;
}

// The text becomes a string variant, so every element is compared by its text. An element 5 is
// removed by "5" but not by "5.0".
QVariantList RemoveFromArray(const QVariantList& a, const QString& text) {
    QVariantList out;
    for (const QVariant& v : a)
        if (CompareVariants(v, text) != 0)
            out.append(v);
    return out;
}

bool ArrayContains(const QVariantList& a, const QVariant& v) {
    const QString needle = v.toString().toUpper();
    for (const QVariant& e : a)
        if (e.toString().toUpper() == needle)
            return true;
    return false;
}

void AppendToArray(QVariantList& a, const QVariant& v) {
    if (a.isEmpty())
        throw VbError(VbErr::SubscriptOutOfRange);
    // The last slot counts as free whenever its text is empty, so a slot holding an empty text is
    // overwritten as well.
    if (!a.last().toString().isEmpty())
        a.append(QVariant());
    a.last() = v;
}

bool IsArrayEmpty(const QVariantList& a) {
    if (a.isEmpty())
        throw VbError(VbErr::SubscriptOutOfRange);
    return a.size() == 1 && !a.first().isValid();
}

// QMap iterates in ascending key order, so the smallest matching key wins. A matching key 0 gives
// the same result as no match.
int GetKeyByItem(const QMap<int, int>& d, const QVariant& v) {
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        if (CompareVariants(it.value(), v) == 0)
            return it.key();
    return 0;
}

QString PadLeftZeros(const QVariant& v, int length) {
    // With length 5, 42 gives "00042". A longer value keeps its last five characters, so 1234567
    // gives "34567"; in PadRightZeros, "7" gives "70000".
    return (QString(length, QLatin1Char('0')) + Vb::CStr(v)).right(length);
}

QString PadRightZeros(const QVariant& v, int length) {
    return (Vb::CStr(v) + QString(length, QLatin1Char('0'))).left(length);
}

QString RemoveDollar(const QString& s) {
    QString out = s;
    out.remove(QLatin1Char('$'));
    return out;
}

QString GetPlayerFromCombo(const QComboBox* combo, const QString& text) {
    QString found;
    try {
        if (text.trimmed().isEmpty() || !combo)
            return found;
        // An entry chosen whole stays itself, also when an earlier entry contains its text ("1 - Name" in
        // "11 - Name").
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
                return combo->itemText(i);
        for (int i = 0; i < combo->count(); ++i) {
            const QString entry = combo->itemText(i);
            if (entry.contains(text, Qt::CaseInsensitive))
                return entry;
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: GetPlayerFromCombo"), e);
    }
    return found;
}

void WriteToFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogWrite(QStringLiteral("Vellacor_lib: WriteToFile (File=") + path + QStringLiteral(")"),
                 VbError(VbErr::PathFileAccess));
        return;
    }
    if (f.write(Vb::EncodeAnsi(text + QStringLiteral("\r\n"))) < 0)
        LogWrite(QStringLiteral("Vellacor_lib: WriteToFile (File=") + path + QStringLiteral(")"),
                 VbError(VbErr::PathFileAccess, f.errorString()));
    f.close();
}

QString NewGuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void InitAnswers() {
    StoredAnswers.clear();
}
bool IsAnswerMissing(int key) {
    return !StoredAnswers.contains(key);
}
void AddAnswer(int key, int answer) {
    // A key that already has an answer keeps it; later answers for that key are dropped until
    // InitAnswers.
    if (!StoredAnswers.contains(key))
        StoredAnswers.insert(key, answer);
}
int GetAnswer(int key) {
    return StoredAnswers.value(key, 0);
}

qint32 ValOrZero(QVariant& v) {
    // Null and blank texts give 0 and leave v unchanged. A value that is not numeric is
    // overwritten with "0". " 2.5 " rounds half to even and gives 2.
    if (Vb::IsNull(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return 0;
    if (!Vb::IsNumeric(v)) {
        v = QStringLiteral("0");
        return 0;
    }
    return Vb::CLng(*Vb::ToNumber(v));
}

} // namespace Vellacor_lib
