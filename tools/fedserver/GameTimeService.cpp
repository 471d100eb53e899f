/*
 * Records and answers game-time POSTs. handle() first reads each body with parseGameTimeBody,
 * which checks for one exact XML or JSON layout and then checks every value by its key. It then
 * picks the set answer, or the refusal while refusals remain. For an OK answer it either stores
 * the fields as the next version of their UniqueID, or recognises a repeat of the last stored
 * version and gives back the answer stored for it. All state lives in Impl behind one mutex,
 * parsing happens before the lock is taken, and the read-out methods return copies.
 */
#include "fedserver/GameTimeService.h"

#include "core/Seams.h"
#include "fedserver/FedServer.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <mutex>

namespace fedserver {

namespace {

// The nine keys in the order both forms must list them; parsing fails at the first key that stands
// out of place.
const QStringList kKeys{"GameID", "TimeType",   "Time",     "Period", "Realtime",
                        "Status", "ActionType", "UniqueID", "Deleted"};
// These keys hold text and are quoted in JSON; every other key must be an integer.
const QStringList kTextKeys{"GameID", "Realtime", "UniqueID", "Deleted"};
// The XML must begin with exactly this text up to the opening quote of the namespace, so no other
// encoding name, quoting or line break is accepted.
const QString kXmlHead = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\r\n<GameTime xmlns=\"");

// Checks a value by its key; the reason when it does not fit.
QString checkValue(const QString& key, const QString& value) {
    // Integers without leading zeros: "0", "42" and "-7" pass, while "007", "-0" and "+1" do not.
    static const QRegularExpression number(QStringLiteral("^(0|-?[1-9][0-9]*)$"));
    // The pattern checks only the shape; the parse in the Realtime branch also refuses values such
    // as month 13 or hour 25.
    static const QRegularExpression realtime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    static const QRegularExpression guid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    // Four digits, then at least one more character that is not a quote or an angle bracket.
    static const QRegularExpression gameId(QStringLiteral("^\\d{4}[^\"<>]+$"));
    bool ok = true;
    // Keys outside kTextKeys are the numeric ones; GameID is the one text key that reaches the
    // last branch.
    if (!kTextKeys.contains(key))
        ok = number.match(value).hasMatch();
    else if (key == QLatin1String("Realtime"))
        ok = realtime.match(value).hasMatch() &&
             QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).isValid();
    else if (key == QLatin1String("UniqueID"))
        ok = guid.match(value).hasMatch();
    else if (key == QLatin1String("Deleted"))
        ok = value == QLatin1String("True") || value == QLatin1String("False");
    else
        ok = gameId.match(value).hasMatch();
    // An empty string means the value fits, so callers test isEmpty().
    return ok ? QString() : QStringLiteral("bad value of %1: \"%2\"").arg(key, value);
}

// Reads the exact text at pos and moves past it.
bool expect(const QString& s, qsizetype& pos, const QString& text) {
    // On a mismatch pos is left where it was.
    if (!QStringView(s).mid(pos).startsWith(text))
        return false;
    pos += text.size();
    return true;
}

std::optional<GameTimeFields> parseXml(const QString& s, QString* error) {
    qsizetype pos = 0;
    if (!expect(s, pos, kXmlHead)) {
        *error =
            QStringLiteral("XML: the declaration, CR LF and <GameTime xmlns=\" do not stand as required");
        return std::nullopt;
    }
    // The namespace runs up to the first "> after the head. If there is none, ns stays empty and
    // fails the check below, so a negative end is never used.
    const qsizetype end = s.indexOf(QLatin1String("\">"), pos);
    const QString ns = end < 0 ? QString() : s.mid(pos, end - pos);
    if (!ns.startsWith(QLatin1String("http://")) || !ns.endsWith(QLatin1String("/GameTime.xsd"))) {
        *error = QStringLiteral("XML: the namespace is not an http URI ending in /GameTime.xsd");
        return std::nullopt;
    }
    // Moves past the two characters of ">.
    pos = end + 2;
    GameTimeFields fields;
    // Elements must follow one another directly in kKeys order; whitespace or any other element
    // between them fails the expect below.
    for (const QString& key : kKeys) {
        const QString open = QLatin1Char('<') + key + QLatin1Char('>');
        const QString close = QStringLiteral("</") + key + QLatin1Char('>');
        if (!expect(s, pos, open)) {
            *error = QStringLiteral("XML: %1 expected at %2").arg(open).arg(pos);
            return std::nullopt;
        }
        const qsizetype stop = s.indexOf(close, pos);
        const QString value = stop < 0 ? QString() : s.mid(pos, stop - pos);
        // A value is everything up to its close tag, and a '<' inside it means a nested or
        // misplaced tag, so the body is refused.
        if (stop < 0 || value.contains(QLatin1Char('<'))) {
            *error = QStringLiteral("XML: %1 not closed").arg(key);
            return std::nullopt;
        }
        fields.append({key, value});
        pos = stop + close.size();
    }
    // The closing tag must end the body, so even a trailing line break fails.
    if (!expect(s, pos, QStringLiteral("</GameTime>")) || pos != s.size()) {
        *error = QStringLiteral("XML: </GameTime> and nothing after it expected at %1").arg(pos);
        return std::nullopt;
    }
    return fields;
}

std::optional<GameTimeFields> parseJson(const QString& s, QString* error) {
    qsizetype pos = 0;
    // The body is the bare member "GameTime":{...}, with no enclosing braces and no whitespace
    // anywhere.
    if (!expect(s, pos, QStringLiteral("\"GameTime\":{"))) {
        *error = QStringLiteral("JSON: the body must begin with \"GameTime\":{");
        return std::nullopt;
    }
    GameTimeFields fields;
    for (qsizetype i = 0; i < kKeys.size(); ++i) {
        const QString& key = kKeys.at(i);
        if (!expect(s, pos, QLatin1Char('"') + key + QStringLiteral("\":"))) {
            *error = QStringLiteral("JSON: \"%1\": expected at %2").arg(key).arg(pos);
            return std::nullopt;
        }
        const bool text = kTextKeys.contains(key);
        if (text && !expect(s, pos, QStringLiteral("\""))) {
            *error = QStringLiteral("JSON: %1 must be quoted").arg(key);
            return std::nullopt;
        }
        // Each value ends at the separator that must follow it: ',' after the first eight keys and
        // '}' after Deleted. A text value ends at the first quote followed by that separator, so
        // "GameID":"1234A", yields 1234A.
        const QChar after = i + 1 < kKeys.size() ? QLatin1Char(',') : QLatin1Char('}');
        const QString stop = text ? QString(QLatin1Char('"')) + after : QString(after);
        const qsizetype at = s.indexOf(stop, pos);
        if (at < 0) {
            *error = QStringLiteral("JSON: the value of %1 is not ended by %2").arg(key, stop);
            return std::nullopt;
        }
        fields.append({key, s.mid(pos, at - pos)});
        pos = at + stop.size();
    }
    if (pos != s.size()) {
        *error = QStringLiteral("JSON: nothing may follow the closing brace");
        return std::nullopt;
    }
    return fields;
}

// The default success body: "OK LastUpdate=" followed by NowUtc() in yyyy-MM-ddTHH:mm:ss form.
QByteArray stampAnswer() {
    return QByteArrayLiteral("OK LastUpdate=") +
           NowUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1();
}

} // namespace

// Returns the first field with this key, or an empty string when there is none; a malformed post
// has no fields, so it always gives empty.
QString GameTimePost::value(const QString& key) const {
    for (const auto& [k, v] : fields)
        if (k == key)
            return v;
    return QString();
}

// Header names are matched without regard to case and the first match wins; an absent header gives
// an empty array.
QByteArray GameTimePost::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return QByteArray();
}

std::optional<GameTimeFields> parseGameTimeBody(const QByteArray& body, QString* format, QString* error) {
    // error may be null; the reasons are then written here and dropped.
    QString ignored;
    if (!error)
        error = &ignored;
    // Latin-1 maps each byte to one character, so any body decodes and positions in the error
    // messages count bytes.
    const QString s = QString::fromLatin1(body);
    // The first character decides the form, so a body that starts with anything but '<' is read as
    // JSON and gets a JSON error.
    const bool xml = s.startsWith(QLatin1Char('<'));
    auto fields = xml ? parseXml(s, error) : parseJson(s, error);
    if (fields)
        for (const auto& [key, value] : *fields) {
            *error = checkValue(key, value);
            if (!error->isEmpty()) {
                fields.reset();
                break;
            }
        }
    // format stays empty for a refused body, which is what GameTimePost::malformed() tests.
    if (format)
        *format = fields ? (xml ? QStringLiteral("XML") : QStringLiteral("JSON")) : QString();
    return fields;
}

struct GameTimeService::Impl {
    mutable std::mutex mutex;
    GameTimeAnswer answer;
    // The number of well-formed POSTs still to get refusal; handle() counts it down.
    int refusals = 0;
    GameTimeAnswer refusal;
    std::vector<GameTimePost> posts;
    QMap<QString, QList<GameTimeFields>> history;
    // The answer to the version last accepted per UniqueID, given again to a repeat of it.
    QMap<QString, QPair<int, QByteArray>> lastAnswer;
    QStringList order;
};

GameTimeService::GameTimeService() : d(std::make_unique<Impl>()) {}
GameTimeService::~GameTimeService() = default;

FedReply GameTimeService::handle(const FedRequest& request) {
    GameTimePost post;
    post.body = request.body;
    post.headers = request.headers;
    // Parsing runs before the lock is taken, so concurrent requests wait on each other only for
    // the bookkeeping below.
    const auto fields = parseGameTimeBody(request.body, &post.format, &post.error);
    FedReply reply;
    std::lock_guard lock(d->mutex);
    // A malformed body gets 400 with the reason; it does not use up a refusal and is never stored
    // as a version.
    if (!fields) {
        reply = FedReply::text(QByteArrayLiteral("ERROR malformed body: ") + post.error.toUtf8(), 400);
    } else {
        post.fields = *fields;
        GameTimeAnswer answer = d->answer;
        if (d->refusals > 0) {
            --d->refusals;
            answer = d->refusal;
        }
        reply = FedReply::text(answer.body.value_or(stampAnswer()), answer.status);
        reply.delayMs = answer.delayMs;
        // Only a 2xx answer whose body starts with "OK" counts as acceptance. A refused answer
        // stores nothing, so a retry by the sender is then taken as a new version.
        if (reply.status >= 200 && reply.status < 300 && reply.body.startsWith("OK")) {
            const QString id = post.value(QStringLiteral("UniqueID"));
            const auto known = d->history.constFind(id);
            // A repeat is judged only against the last accepted version: after A, B and then A
            // again, A is stored a second time.
            if (known != d->history.cend() && known->last() == *fields) {
                post.repeat = true;
                // The stamp given to this version is given again; an acceptance without one is completed now.
                auto& first = d->lastAnswer[id];
                // Status and body are given again, but the delay stays that of the present answer.
                // A stored answer without a stamp is replaced by the present one.
                if (first.second.contains("LastUpdate")) {
                    reply.status = first.first;
                    reply.body = first.second;
                } else {
                    first = {reply.status, reply.body};
                }
            } else {
                // The first acceptance of a UniqueID fixes its place in acceptedOrder().
                if (known == d->history.cend())
                    d->order.append(id);
                d->history[id].append(*fields);
                d->lastAnswer[id] = {reply.status, reply.body};
            }
        }
    }
    post.answerStatus = reply.status;
    post.answerBody = reply.body;
    // Every request is recorded, malformed and repeated ones included, together with the answer
    // actually sent.
    d->posts.push_back(post);
    return reply;
}

void GameTimeService::setAnswer(const GameTimeAnswer& answer) {
    std::lock_guard lock(d->mutex);
    d->answer = answer;
}

void GameTimeService::refuseNext(int n, const GameTimeAnswer& answer) {
    std::lock_guard lock(d->mutex);
    // A new call replaces any refusals still pending instead of adding to them, and n of zero or
    // less cancels them.
    d->refusals = n;
    d->refusal = answer;
}

std::vector<GameTimePost> GameTimeService::posts() const {
    std::lock_guard lock(d->mutex);
    return d->posts;
}

QMap<QString, GameTimeFields> GameTimeService::latest() const {
    std::lock_guard lock(d->mutex);
    QMap<QString, GameTimeFields> out;
    for (auto it = d->history.cbegin(); it != d->history.cend(); ++it)
        out.insert(it.key(), it.value().last());
    return out;
}

QList<GameTimeFields> GameTimeService::history(const QString& uniqueId) const {
    std::lock_guard lock(d->mutex);
    return d->history.value(uniqueId);
}

QStringList GameTimeService::acceptedOrder() const {
    std::lock_guard lock(d->mutex);
    return d->order;
}

// The set answer and any pending refusals are kept through clear().
void GameTimeService::clear() {
    std::lock_guard lock(d->mutex);
    d->posts.clear();
    d->history.clear();
    d->lastAnswer.clear();
    d->order.clear();
}

} // namespace fedserver
