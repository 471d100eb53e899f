/*
 * Builds an address object from the given values and appends it to the list through Append under
 * the optional key. An exception from appending is logged and gives null.
 */
#include "model/cAdresses.h"

#include "core/cLogFile.h"

std::shared_ptr<cAdress> cAdresses::Add(qint32 Nr, const QString& Vorname, const QString& Nachname,
                                        bool Schiedsrichter, bool Punktrichter, bool Zeitnehmer,
                                        const QString& sKey) {
    try {
        auto adress = std::make_shared<cAdress>();
        adress->Nr = Nr;
        adress->Vorname = Vorname;
        adress->Name = Nachname;
        adress->Schiedsrichter = Schiedsrichter;
        adress->Punktrichter = Punktrichter;
        adress->Zeitnehmer = Zeitnehmer;
        return Append(adress, sKey);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cAdresses: Add"), e);
        return nullptr;
    }
}
