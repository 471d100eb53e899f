#pragma once
// The live game-time service of the stand-in server: every POST is recorded with its raw body and headers,
// its body is checked against the exact XML and JSON forms, and the latest state and the history of every
// UniqueID are kept. It answers "OK LastUpdate=<UTC now>" unless told otherwise: a fixed answer (status,
// body, delay) and "refuse the next n". Thread-safe: the server's threads call handle().
//
// The UniqueID makes a record's delivery idempotent: a message that repeats the version last accepted for its
// UniqueID (a sender that ended before it stored the answer, or gave a request up on its time-out that was
// handled all the same) is that version: it is answered as the first was, with the same stamp, and not stored
// again (an acceptance that gave no stamp gets the present answer). A message with other values is the record's
// next version.
#include "fedserver/FedServerConfig.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace fedserver {

struct FedReply;
struct FedRequest;

// The nine fields of a message, in their order.
using GameTimeFields = QList<QPair<QString, QString>>;

// One received POST.
struct GameTimePost {
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString format; // "XML", "JSON", or empty for a malformed body
    QString error;  // why the body is malformed
    GameTimeFields fields;
    int answerStatus = 0;
    QByteArray answerBody;
    // The message repeated the version already accepted for its UniqueID.
    bool repeat = false;

    bool malformed() const { return format.isEmpty(); }
    QString value(const QString& key) const;
    QByteArray header(const QByteArray& name) const;
};

// Reads a body in one of the two exact forms; nullopt with the reason when it is neither.
std::optional<GameTimeFields> parseGameTimeBody(const QByteArray& body, QString* format, QString* error);

class GameTimeService {
public:
    GameTimeService();
    ~GameTimeService();

    FedReply handle(const FedRequest& request);

    // The answer to every POST that is not refused (default: 200 with the stamp).
    void setAnswer(const GameTimeAnswer& answer);
    // The next n well-formed POSTs get this answer instead (default: 500 "ERROR").
    void refuseNext(int n, const GameTimeAnswer& answer = GameTimeAnswer{500, QByteArray("ERROR"), 0});

    std::vector<GameTimePost> posts() const;
    // The fields last accepted per UniqueID, and every accepted message of one UniqueID in order.
    QMap<QString, GameTimeFields> latest() const;
    QList<GameTimeFields> history(const QString& uniqueId) const;
    // The UniqueIDs in the order of their first acceptance.
    QStringList acceptedOrder() const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace fedserver
