#pragma once
// The contract between the upload page and the federation's server: every field that the page posts, whether
// it must be present, and the layout of its value. checkUploadFields reads a decoded form (what the browser
// posts, or the fields of a written page) and names every field that breaks the contract.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace fedserver {

// A decoded form: the fields in the order posted.
using UploadFields = QList<std::pair<QString, QString>>;

enum class UploadLayout {
    Text,    // any text
    Count,   // a whole number, or "-" when the report is not sent
    Record,  // one record: `values` values, each followed by "$"
    Entries, // entries of `values` values joined by `separator`, each entry followed by `closing`
};

struct UploadField {
    // The field's name; a numbered field ("txtTor1", "txtTor2", …) is given by its stem and `numbered`.
    QString name;
    bool numbered = false;
    bool required = false;
    UploadLayout layout = UploadLayout::Text;
    int values = 0;
    QChar separator;
    QChar closing;
    // "-" stands for the value when the report switch is off.
    bool dashAllowed = false;
};

// Every field of the upload form.
const QList<UploadField>& uploadFieldTable();

// The findings of a decoded form, each beginning with the field's name and ": "; empty when it keeps the
// contract. Checked: every required field present, no field twice, no unknown field, no "$$token$$" left,
// each value's layout, and the goal and penalty counts against their numbered fields.
QStringList checkUploadFields(const UploadFields& fields);

// The fields of the hidden inputs of an HTML page, their values decoded as a browser decodes them (character
// references and the entities &amp; &lt; &gt; &quot; &apos;), in page order.
UploadFields hiddenFieldsOfPage(const QString& html);

} // namespace fedserver
