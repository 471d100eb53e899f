/*
 * Applies the guarded transitions: a written csChanged keeps a new record inserting, unknown
 * written values are ignored, and csNewChanged reads as csNew.
 */
#include "model/ChangeState.h"

quint8 GuardedChangeState(quint8 stored, quint8 written) {
    switch (written) {
    case csUnchanged:
    case csNew:
    case csDelete:
        return written;
    case csChanged:
        return (stored == csNew || stored == csNewChanged) ? quint8(csNewChanged) : quint8(csChanged);
    default:
        return stored;
    }
}

quint8 VisibleChangeState(quint8 stored) {
    return (stored == csNew || stored == csNewChanged) ? quint8(csNew) : stored;
}
