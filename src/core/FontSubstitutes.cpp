#include "core/FontSubstitutes.h"

#include <QFont>
#include <utility>

namespace {

// Tahoma: the installed face whose widths come closest to the windows' layout (fonts-liberation); the
// condensed face of the game report: the narrow Liberation face, of about the same width.
const std::pair<const char*, const char*> kSubstitutes[] = {
    {"Abadi MT Condensed Light", "Liberation Sans Narrow"},
    {"Tahoma", "Liberation Sans"},
};

} // namespace

void RegisterFontSubstitutes() {
    static const bool registered = [] {
        for (const auto& [family, face] : kSubstitutes)
            QFont::insertSubstitution(QLatin1String(family), QLatin1String(face));
        return true;
    }();
    (void)registered;
}

QString FontSubstitute(const QString& family) {
    for (const auto& [name, face] : kSubstitutes)
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(face);
    return family;
}
