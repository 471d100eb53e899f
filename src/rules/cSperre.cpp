/*
 * Turns a suspension's game counts, end and type into display texts, giving " -" when the count is
 * not above 0 or no end is set.
 */
#include "rules/cSperre.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"

QString cSperre::GetAnzAbgAsString() const {
    if (mAnzahl <= 0)
        return QStringLiteral(" -");
    return QStringLiteral("%1 (%2)").arg(mAnzahl).arg(mAnzahlAktuell);
}

QString cSperre::GetEndeAsString() const {
    return mEnde.isValid() ? Vb::ShortDateText(mEnde.date()) : QStringLiteral(" -");
}

QString cSperre::GetTypAsString() const {
    // Any type other than 1 or 2 reads as the third resource text.
    switch (mTyp) {
    case 1:
        return LoadResString(10514);
    case 2:
        return LoadResString(10515);
    default:
        return LoadResString(10516);
    }
}
