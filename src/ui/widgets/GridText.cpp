/*
 * Stateless helpers shared by the grids and their editors. They split literal row texts, give the
 * truth value and text of a cell, and turn colour values into QColor through the application
 * palette. They also convert twips with a widget's logical DPI and turn Qt key events into classic
 * codes.
 */
#include "ui/widgets/GridText.h"

#include "core/VbHelpers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace gridtext {

// Each turn reads one field from i and returns at the first missing separator. For "!a!,!b!", a
// closes at 2, the separator at 3 moves i to 4, and b closes at 6 with nothing after it. An empty
// text gives one empty field, and "a," gives a and an empty field.
QStringList split(QStringView row, QChar delim, QChar sep) {
    QStringList fields;
    const qsizetype n = row.size();
    qsizetype i = 0;
    while (true) {
        if (i < n && row[i] == delim) {
            const qsizetype close = row.indexOf(delim, i + 1);
            if (close < 0) {
                fields.append(row.mid(i + 1).toString());
                return fields;
            }
            fields.append(row.mid(i + 1, close - i - 1).toString());
            const qsizetype next = row.indexOf(sep, close + 1);
            if (next < 0)
                return fields;
            i = next + 1;
        } else {
            const qsizetype next = row.indexOf(sep, i);
            if (next < 0) {
                fields.append(row.mid(i).toString());
                return fields;
            }
            fields.append(row.mid(i, next - i).toString());
            i = next + 1;
        }
    }
}

bool isTrue(const QVariant& value) {
    // Checked in order: no value, a bool, a number type as Vb::IsNumberType decides, then the
    // trimmed text as "True" in any case or as a number. So " 1 " is true and "0.0" is false.
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (Vb::IsNumberType(value))
        return value.toDouble() != 0;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0;
}

QString truthText(bool checked) {
    return checked ? QStringLiteral("-1") : QStringLiteral("0");
}

QString text(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    // Strings come back as they are; other types go through Vb::CStr.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return Vb::CStr(value);
}

QVariant null() {
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace gridtext

namespace {

// The palette colour of a Windows system colour index (COLOR_SCROLLBAR 0 … COLOR_INFOBK 24).
QColor systemColour(int index) {
    const QPalette p = QGuiApplication::palette();
    switch (index) {
    case 0:
    case 11:
    case 22:
        return p.color(QPalette::Midlight);
    case 1:
    case 12:
    case 16:
        return p.color(QPalette::Dark);
    case 2:
    case 13:
        return p.color(QPalette::Active, QPalette::Highlight);
    case 3:
        return p.color(QPalette::Inactive, QPalette::Highlight);
    case 5:
        return p.color(QPalette::Base);
    case 6:
    case 21:
        return p.color(QPalette::Shadow);
    case 7:
        return p.color(QPalette::WindowText);
    case 8:
        return p.color(QPalette::Text);
    case 9:
    case 14:
        return p.color(QPalette::HighlightedText);
    case 10:
    case 15:
        return p.color(QPalette::Button);
    case 17:
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return p.color(QPalette::ButtonText);
    case 19:
        return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20:
        return p.color(QPalette::Light);
    case 23:
        return p.color(QPalette::ToolTipText);
    case 24:
        return p.color(QPalette::ToolTipBase);
    // Index 4 and any index past 24 give the window colour.
    default:
        return p.color(QPalette::Window);
    }
}

double logicalDpi(const QWidget* widget) {
    // With no primary screen at all, 96 DPI is assumed.
    if (widget)
        return widget->logicalDpiX();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

} // namespace

QColor vbColor(quint32 bbggrr) {
    // With the high bit set, only the low byte, the index, counts. Otherwise the bytes are red,
    // green and blue from the low end, so 0x0000FF is pure red.
    if (bbggrr & 0x80000000u)
        return systemColour(static_cast<int>(bbggrr & 0xFFu));
    return QColor(static_cast<int>(bbggrr & 0xFFu), static_cast<int>((bbggrr >> 8) & 0xFFu),
                  static_cast<int>((bbggrr >> 16) & 0xFFu));
}

int twipsToPx(int twips, const QWidget* widget) {
    // 1200 twips are 80 px at 96 DPI and 100 px at 120 DPI. Both directions round, so a round trip
    // may not give the twips back: 10 twips are 1 px at 96 DPI, which is 15 twips.
    return qRound(twips * logicalDpi(widget) / 1440.0);
}

int pxToTwips(int px, const QWidget* widget) {
    return qRound(px * 1440.0 / logicalDpi(widget));
}

int vbKeyCode(const QKeyEvent* event) {
    const int key = event->key();
    // Qt's numbers for A–Z and 0–9 are their upper-case ASCII codes; F1 gives 112 and F12 gives
    // 123.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and gets Tab's code.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return key;
    }
}

int vbKeyAscii(const QKeyEvent* event) {
    // Backspace, Enter and Esc give their codes whatever the modifiers.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event->text();
    // Ctrl or Alt alone is a command, not typing; both together stand for AltGr.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (text.isEmpty() || ctrl != alt)
        return 0;
    const char16_t c = text.at(0).unicode();
    // Only the first character counts, and control characters and DEL give 0. So Tab (text "\t")
    // types nothing, while Shift+A gives 65.
    return (c >= 32 && c != 127) ? c : 0;
}
