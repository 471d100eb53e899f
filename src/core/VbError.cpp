/*
 * Maps the VbErr numbers to their standard English texts, which VbError(number) uses as its
 * description.
 */
#include "core/VbError.h"

QString VbErrorText(int number) {
    switch (number) {
    case VbErr::InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case VbErr::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case VbErr::ObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case VbErr::Overflow:
        return QStringLiteral("Overflow");
    case VbErr::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case VbErr::FileNotFound:
        return QStringLiteral("File not found");
    case VbErr::PermissionDenied:
        return QStringLiteral("Permission denied");
    case VbErr::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case VbErr::PathNotFound:
        return QStringLiteral("Path not found");
    case VbErr::InvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    // Any other number, including the program's own unlisted ones, gets the generic
    // application-defined text.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}
