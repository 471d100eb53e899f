#pragma once
// The penalty-code tables on the small demo season: a catalogue of our own (the earlier one alone, or with
// newer codes beside it), signal pictures of one colour each, and the printed primitives of a control on
// every page.
#include "db/Vellacor_lib_db.h"
#include "model/Vellacor_lib_rules.h"
#include "reports/sheets/SheetFixture.h"

#include <QImage>

// A signal picture of one colour, written as JPEG.
inline void WriteSignalPicture(const QString& file, const QColor& colour) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(file, "JPG"));
}

// The colour in the middle of a picture, to tell the pictures apart.
inline QColor MiddleColour(const QImage& image) {
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

inline bool NearColour(const QColor& a, const QColor& b) {
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) < 40 &&
           std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

class FoulCatalogueTest : public SheetTest {
protected:
    // Every primitive of the control on all pages, in page order.
    static QList<PagePrimitive> all(const ActiveReport& report, const QString& name) {
        QList<PagePrimitive> out;
        for (const ReportPage& page : report.Pages().list())
            for (const PagePrimitive& p : page.items)
                if (p.name == name)
                    out << p;
        return out;
    }
    // The earlier catalogue alone, with `count` entries: code n, former code "X<n>", a rule for odd codes, a
    // remark for codes divisible by three, code 7 a team penalty.
    void earlierCatalogue(int count) {
        auto db = openDemo();
        db->exec(QStringLiteral("DELETE FROM tbFoul"));
        for (int n = 1; n <= count; ++n)
            db->exec(
                QStringLiteral("INSERT INTO tbFoul (Nr, Name, NameF, NameI, Kurzzeichen, Kurzzeichen_Old, "
                               "Minuten, TeamPenalty, Regel, RegelF, RegelI, Bemerkung, BemerkungF, "
                               "BemerkungI) VALUES (%1, 'Foul %1', 'Faute %1', 'Fallo %1', '%1', 'X%1', 2, "
                               "%2, '%3', '%3', '%3', '%4', '%4', '%4')")
                    .arg(n)
                    .arg(n == 7 ? 1 : 0)
                    .arg(n % 2 ? QStringLiteral("Art. %1").arg(n) : QString())
                    .arg(n % 3 == 0 ? QStringLiteral("Nur Heim") : QString()));
        catalogueChanged();
    }
    // Newer codes beside the earlier catalogue, which put the newer catalogue in force: (number, code,
    // former code) each.
    void newerCodes(const QList<std::tuple<int, QString, QString>>& codes) {
        auto db = openDemo();
        for (const auto& [nr, code, former] : codes)
            db->exec(QStringLiteral("INSERT INTO tbFoul (Nr, Name, Kurzzeichen, Kurzzeichen_Old, Minuten, "
                                    "TeamPenalty) VALUES (%1, 'Neu', '%2', '%3', 2, 0)")
                         .arg(nr)
                         .arg(code, former));
        catalogueChanged();
    }
    // What the opening of the database notes about the catalogues.
    static void catalogueChanged() { Vellacor_lib::NewFoulCodesPresent = Vellacor_lib::HasNewFoulCodes(); }
    QString images(const QString& file) const { return PenaltyImagesPath + file; }
};
