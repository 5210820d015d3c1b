/*
 * Writes texts as files into one temporary folder, created at the first write and shared by later
 * ones through a static pointer. RimuoviTestiTemporanei deletes the folder, and a write after that
 * creates a new one. The same removal is registered to run when the Qt application object is
 * destroyed.
 */
#include "foundation/TestiTemporanei.h"

#include "foundation/files/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

// Removed with its files when reset, and at the latest when the program's statics go.
std::unique_ptr<QTemporaryDir> &cartella()
{
    static std::unique_ptr<QTemporaryDir> c;
    return c;
}

void allaFine()
{
    RimuoviTestiTemporanei();
}

} // namespace

QString CartellaTestiTemporanei()
{
    return cartella() ? cartella()->path() : QString();
}

bool ScriviTestoTemporaneo(const QString &strNome, const QByteArray &contenuto, QString &percorso, QString *errore)
{
    if (!cartella() || !cartella()->isValid()) {
        cartella() = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("testi-XXXXXX")));
        if (!cartella()->isValid()) {
            percorso = QDir(QDir::tempPath()).filePath(strNome);
            if (errore)
                *errore = cartella()->errorString();
            cartella().reset();
            return false;
        }
        // The flag outlives the folder, so a folder created again does not register the routine
        // twice. Without an application object it stays false, and the next folder creation tries
        // again.
        static bool registrata = false;
        if (!registrata && QCoreApplication::instance()) {
            qAddPostRoutine(allaFine);
            registrata = true;
        }
    }
    percorso = QDir(cartella()->path()).filePath(strNome);
    return files::writeFile(percorso, contenuto, errore);
}

QString DomandaVisualizzaTesto()
{
    return QStringLiteral("Il testo è stato creato in memoria.\nOra è possibile \"incollarlo\" in qualsiasi documento "
                          "o programma.\n\nLo si vuole visualizzare ora?");
}

void RimuoviTestiTemporanei()
{
    cartella().reset();
}
