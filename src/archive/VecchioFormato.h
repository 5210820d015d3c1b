#pragma once

// Gathering an old-format copy from removable media into the local work file, before it is
// restored like any other copy (Ripristino.h).
//
// A medium's root holds either the whole copy, "BackupPratiche.mdb", or one volume of it with
// its "Backup.info" (date, number of media, medium number, version): "Bkp" + archive name for a
// single volume, "Bkp" + archive name + k for volume k of N. The volumes are byte pieces of one
// file, joined 1 to N by their numbers.
//
// What holds:
//  - Every question goes through the callbacks: the logic shows nothing and waits for nothing.
//  - With another station connected (altrePostazioni) nothing is done: asked before the drive is
//    chosen and again just before the merge, as the restore of a logged copy does.
//  - The archive is never written here. Before anything else the live archive file is copied to
//    the safety copy "<name up to the first dot> prima del ripristino.mdb" of the Backup folder.
//  - A medium is taken only when its "Backup.info" names the medium asked for and the same copy
//    as medium 1 (date and number of media); otherwise the user may retry or give up, never loop.
//    A medium that mounts under another root is looked for again through the drive chooser.
//  - The copy ends as the work file "Bkp" + archive name in the Backup folder, written whole or
//    not at all; the volumes folder is gone on every way out.

#include "archive/CopiaSalvata.h"
#include "archive/Ripristino.h"

#include "foundation/FunzioniFile.h"
#include "foundation/db/Database.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace archive {

struct DialoghiVecchioFormato
{
    // The drive chooser: a drive root ("/media/usb/"), or "" when none was chosen.
    std::function<QString()> scegliUnita;
    // Questions: true for the first button (Retry, OK).
    std::function<bool(const QString &testo)> riprovaAnnulla;   // Retry / Cancel, no icon
    std::function<bool(const QString &testo)> riprovaAnnullaDomanda; // Retry / Cancel, question icon
    std::function<bool(const QString &testo)> okAnnulla;        // OK / Cancel, information icon
    std::function<bool(const QString &testo)> okAnnullaNo;      // the same, Cancel the default
    std::function<void(const QString &testo)> attenzione;       // warning
    std::function<void(bool)> clessidra;                         // hourglass on / off
    // Whether another station is connected to the archive (the presence count is 2 or more).
    std::function<bool()> altrePostazioni;
};

struct ImpostazioniVecchioFormato
{
    QString percorsoArchivio;  // the live archive file
    QString nomeArchivio;      // "VelsorRiv.mdb"
    QString cartellaBackup;    // the program's Backup folder
    // Holds the live archive still while its file is copied (a read transaction); may be empty.
    db::Database archivio;
};

struct CopiaRaccolta
{
    bool pronta = false;
    QString fileLavoro;
    InfoBackup info;
    QDateTime data; // the copy's date, invalid when Backup.info holds no date
};

inline const QString kTestoNonEseguito = QStringLiteral("Il ripristino non è stato eseguito");

// The work file and the safety copy's names.
QString NomeFileLavoro(const QString &nomeArchivio);
QString NomeCopiaSicurezza(const QString &nomeArchivio);
QString NomeCartellaVolumi(const QString &nomeArchivio);

// A date and time as Backup.info writes it ("12/03/2004 10.15.30", "12-03-2004 10:15:30",
// "12/03/2004"); invalid when it is none.
QDateTime DataInfoBackup(const QString &testo);

// Steps from the choice of the drive to the work file; pronta false when the user gave up or it
// could not be done (the reason already told through the callbacks).
CopiaRaccolta RaccogliCopiaVecchia(const ImpostazioniVecchioFormato &imp, const DialoghiVecchioFormato &d);

// The merge of the gathered copy into the live archive (RipristinaCopia), once the copy opens
// with the archive key and passes ControllaCopia. Nothing when another station is connected
// (told through attenzione). Throws Errore for a copy refused, as RipristinaCopia.
std::optional<EsitoRipristino> UnisciCopiaVecchia(const CopiaRaccolta &raccolta, const db::Database &live,
                                                  const QString &chiaveArchivio, const AttesaCopia &attesa,
                                                  const RichiestaRipristino &richiesta, const DialoghiVecchioFormato &d);

// Copies a file whole or not at all (0600); false with the reason.
bool CopiaFileIntero(const QString &da, const QString &a, QString *motivo);

} // namespace archive
