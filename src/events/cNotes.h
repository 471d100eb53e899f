#pragma once
// The notes of one player that are valid on the day of the open match. Stand-in until the notes are read from
// the database: Load reads nothing, the list holds what Add puts into it.
#include <QList>
#include <QString>
#include <memory>

class cNote {
public:
    QString Bemerkung() const { return mBemerkung; }
    void setBemerkung(const QString& s) { mBemerkung = s; }
    QString NotizName() const { return mNotizName; }
    void setNotizName(const QString& s) { mNotizName = s; }
    QString Notiz() const { return mNotiz; }
    void setNotiz(const QString& s) { mNotiz = s; }

private:
    QString mBemerkung;
    QString mNotizName;
    QString mNotiz;
};

class cNotes {
public:
    void Load(qint32 nSpielerNr) { Q_UNUSED(nSpielerNr); }
    // Appends a note; the stand-in keeps only the texts.
    std::shared_ptr<cNote> Add(const QString& SpielNr, const QString& SpielerNr, const QString& Beginn,
                               const QString& Ende, const QString& sBemerkung, const QString& sNotizName,
                               const QString& sNotiz, const QString& key = QString()) {
        Q_UNUSED(SpielNr);
        Q_UNUSED(SpielerNr);
        Q_UNUSED(Beginn);
        Q_UNUSED(Ende);
        Q_UNUSED(key);
        auto n = std::make_shared<cNote>();
        n->setBemerkung(sBemerkung);
        n->setNotizName(sNotizName);
        n->setNotiz(sNotiz);
        mCol.append(n);
        return n;
    }
    qint32 Count() const { return static_cast<qint32>(mCol.size()); }

private:
    QList<std::shared_ptr<cNote>> mCol;
};
