/*
 * Takes the user through saving the open archive: check that no one else is connected, obtain a
 * base folder, fill in a Backup object, run it and tell the outcome. The object's table, password,
 * database and source file are set before the folder is asked for, because the remembered folder
 * is read from that same object. A failure can arrive in two ways, as ok() being false after
 * execBackup or as an exception, and each ends in a warning.
 */
#include "archive/ui/Salvataggio.h"

#include "archive/Backup.h"
#include "archive/CopiaSalvata.h"
#include "archive/ui/Dialoghi.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniFile.h"
#include "foundation/ui/Messaggi.h"

#include <QApplication>

namespace archive::ui {

// The name depends on the edition alone, so copies made by the two editions under one base folder
// stay in separate subfolders.
QString CartellaCopieEdizione(const StatoGlobale &g)
{
    return g.bEdizioneUsura ? QStringLiteral("Backup Velsor Vadez") : QStringLiteral("Backup Velsor Interessi e Rivalutazione");
}

void SalvaArchivioPratiche(StatoGlobale &g)
{
    // This station is part of the count: 1 is the user who is saving, 2 or more means someone else
    // is connected.
    if (ContaUtentiCollegati(g) >= 2) {
        MsgAttenzione(Righe(QStringLiteral("Questa operazione può essere effettuata quando nessun\r"
                                           "utente è collegato al database (tranne, ovviamente,\r"
                                           "l'utente che effettua il salvataggio)")));
        return;
    }
    try {
        Backup objBackup;
        objBackup.setTable(QStringLiteral("Salvataggi"));
        objBackup.setDbPassword(g.PasswordArchivio());
        objBackup.setDB(g.dbArchivio);
        objBackup.setSourceFile(g.PercorsoArchivio());
        // Repeats until there is a base folder or the user agrees to stop. Cancelling the picker
        // leads to the question, and declining to stop opens the picker again.
        for (;;) {
            // The picker is built anew on each turn and opens at the remembered folder, or at the
            // home folder if that is empty or gone.
            objBackup.selectBaseFolder(SceltaCartellaCorrente(objBackup.cartellaMemorizzata()));
            if (!objBackup.baseFolder().isEmpty())
                break;
            const int r = MsgPersonalizzato(QStringLiteral("Non è stata indicata la cartella nella quale salvare i dati.\r"
                                                           "Si vuole annullare la procedura?"),
                                            g.strTitoloVersione, kIconaDomanda, true, 0, false,
                                            {QStringLiteral(" Sì "), QStringLiteral("  No  ")});
            // 0 is the first button, "Sì", which gives up before anything has been copied; any
            // other answer goes round again.
            if (r == 0)
                return;
        }
        // The base folder is the user's choice, while the subfolder and the file name come from
        // the program.
        objBackup.setBackupFolder(CartellaCopieEdizione(g));
        objBackup.setBackupFile(g.strNomeDatabase);
        objBackup.setVersione(QStringLiteral(VELSOR_VERSION));
        objBackup.setIdEdizione(IdEdizione(g.bEdizioneUsura));
        // The table names form one string, separated by "|".
        objBackup.setBackupTables(QStringLiteral("Dati|Preferenze|RaccoltaInformazioni|Scaglioni|ScalTot"));
        // Set only now, so the folder picker and the question above appear with the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        objBackup.execBackup();
        // Taken off before either outcome is shown, so the message box does not appear under the
        // busy cursor.
        QApplication::restoreOverrideCursor();
        if (objBackup.ok()) {
            MsgInformazione(Righe(QStringLiteral("Il salvataggio è stato eseguito con successo.\r\rData: %1\rCartella: %2\r"
                                                 "Numero di pratiche: %3\r\rPer un futuro agevole ripristino di tali dati "
                                                 "nel programma\rè stata memorizzata la cartella di salvataggio")
                                      .arg(Backup::TestoData(objBackup.Data()), objBackup.percorso())
                                      .arg(objBackup.Pratiche())));
        } else {
            MsgAttenzione(Righe(QStringLiteral("Il salvataggio non è stato eseguito correttamente\r"
                                               "a causa del seguente errore:\r%1")
                                    .arg(objBackup.errorMessage())));
        }
    } catch (const Errore &e) {
        // The exception may come before the busy cursor was set, for instance while the folder is
        // being chosen; the call then has no effect.
        QApplication::restoreOverrideCursor();
        MsgAttenzione(Righe(QStringLiteral("Il salvataggio non è stato eseguito correttamente\ra causa del seguente errore:\r"
                                           "Errore #%1 - %2")
                                .arg(e.numero())
                                .arg(e.messaggio())));
    } catch (const std::exception &e) {
        // Exceptions of other types carry no error number, so only their text is shown, read as
        // UTF-8.
        QApplication::restoreOverrideCursor();
        MsgAttenzione(Righe(QStringLiteral("Il salvataggio non è stato eseguito correttamente\ra causa del seguente errore:\r%1")
                                .arg(QString::fromUtf8(e.what()))));
    }
}

} // namespace archive::ui
