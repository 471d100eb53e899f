#pragma once
// General procedures shared by many windows and classes: arrays of variants, zero padding, combo look-up,
// text files, GUIDs, and the stored answers that last for one game.
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QComboBox;

namespace Vellacor_lib {

// The running version: major.minor.revision.
QString GetAppVersion();

// Exchange sort, ascending: numbers by value, texts by character code (case counts). Sorts in place.
QVariantList& SortArray(QVariantList& a);
QVariantList RemoveFromArray(const QVariantList& a, const QString& text);
// True when the value's upper-case text equals an element's upper-case text (no trimming).
bool ArrayContains(const QVariantList& a, const QVariant& v);
// Fills the last slot when it is empty, else appends. An array without elements throws VbError(9).
void AppendToArray(QVariantList& a, const QVariant& v);
// True when the array has exactly one element and it was never assigned (Empty). No elements throws.
bool IsArrayEmpty(const QVariantList& a);
// The first key whose item equals the value, else 0.
int GetKeyByItem(const QMap<int, int>& d, const QVariant& v);
QString PadLeftZeros(const QVariant& v, int length = 5);
QString PadRightZeros(const QVariant& v, int length = 5);
QString RemoveDollar(const QString& s);
// The entry of the combo box's list that equals the text, else the first that contains it (ignoring case),
// or "".
QString GetPlayerFromCombo(const QComboBox* combo, const QString& text);
// Writes the text and CR LF in windows-1252; failures are logged.
void WriteToFile(const QString& path, const QString& text);

// A new GUID: 36 upper-case characters without braces.
QString NewGuid();

// The stored answers of the open game (message-box answers by question key).
extern QMap<int, int> StoredAnswers;
void InitAnswers();
bool IsAnswerMissing(int key);
void AddAnswer(int key, int answer);
int GetAnswer(int key);

// The position that a sort key text "key;position" carries: the number after its last ";", so that a key
// made of names or other texts may hold ";" itself.
qint32 KeyTextPosition(const QString& keyText);

// Compares two values as variants: -1, 0 or 1 (numbers by value, otherwise texts by character code).
int CompareVariants(const QVariant& a, const QVariant& b);

// The value as a 32-bit whole number (half to even); a value that is not numeric is set to "0" and gives 0.
// A number beyond the 32-bit range throws VbError(6).
qint32 ValOrZero(QVariant& v);

} // namespace Vellacor_lib
