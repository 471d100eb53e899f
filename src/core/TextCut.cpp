/*
 * Cuts text to n UTF-16 units, dropping a trailing high surrogate.
 */
#include "core/TextCut.h"

namespace Vb {

QString LeftWhole(const QString& s, qsizetype n) {
    if (n <= 0)
        return QString();
    if (s.size() <= n)
        return s;
    if (s.at(n - 1).isHighSurrogate())
        --n;
    return s.left(n);
}

} // namespace Vb
