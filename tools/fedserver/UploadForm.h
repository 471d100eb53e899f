#pragma once
// The contract between the upload page and the federation's server: every field that the page posts, whether
// it must be present, and the layout of its value. checkUploadFields reads a decoded form (what the browser
// posts, or the fields of a written page) and names every field that breaks the contract.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace fedserver {

struct FedReply;
struct FedRequest;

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
// contract. Checked: every required field present, no field twice, no unknown field, no "$$token$$" left (in a
// free text: the whole value a token, since a team may be named "$$Goalie$$ Club"),
// each value's layout, and the goal and penalty counts against their numbered fields.
QStringList checkUploadFields(const UploadFields& fields);

// Line breaks as a browser posts them: CR LF, LF and CR alone each become CR LF. The stand-in gives every
// decoded value in that form, so that a value with LF and the same value with CR LF compare alike.
QString lineBreaksAsPosted(const QString& value);

// The fields of the hidden inputs of an HTML page, their values decoded as a browser decodes them (character
// references and the entities &amp; &lt; &gt; &quot; &apos;) with the line breaks it posts, in page order.
UploadFields hiddenFieldsOfPage(const QString& html);

// One post of the upload page as the stand-in received it.
struct UploadPost {
    QByteArray body;
    UploadFields fields;
    QStringList findings;
    int answerStatus = 0;
};

// The fields of an "application/x-www-form-urlencoded" body whose bytes are windows-1252, as the upload page
// posts it. A character outside windows-1252 arrives as the numeric reference the browser writes for it
// ("&#321;" for "Ł"): references are decoded. Line breaks as lineBreaksAsPosted gives them. A field that
// cannot be decoded (a byte that windows-1252 does not define, a reference to no character) is named in
// `findings` ("<name>: cannot be decoded: ...") and kept with the undecodable part as sent.
UploadFields decodeUploadForm(const QByteArray& body, QStringList* findings = nullptr);

// The report upload of the stand-in server: decodes each POST, checks it against the contract and keeps both
// (the findings of the decoding first).
// It answers a short HTML page: "received", or status 400 with the list of findings. Thread-safe: the
// server's threads call handle().
class ReportUploads {
public:
    ReportUploads();
    ~ReportUploads();
    FedReply handle(const FedRequest& request);
    std::vector<UploadPost> posts() const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace fedserver
