/*
 * Derives the lock path anew from the three fields on each call and keeps no other state, so the
 * file's presence alone says whether the row is held.
 */
#include "archive/Semaforo.h"

#include "foundation/files/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace archive {

namespace {
bool parteSicura(const QString &s)
{
    return !s.isEmpty() && s != QLatin1String(".") && s != QLatin1String("..") && !s.contains('/') && !s.contains('\\')
        && !s.contains(QChar(0));
}
} // namespace

QString Semaforo::file() const
{
    // PercorsoBlocchi is only checked for being empty; the other two must each be a plain name.
    if (PercorsoBlocchi.isEmpty() || !parteSicura(Tabella) || !parteSicura(ID))
        return {};
    const QString nome = Tabella + '.' + ID;
    return PercorsoBlocchi.endsWith('/') ? PercorsoBlocchi + nome : PercorsoBlocchi + '/' + nome;
}

bool Semaforo::Blocca() const
{
    const QString f = file();
    // Made only when no one holds it: the creation itself is the test.
    return !f.isEmpty() && files::createPrivateFile(f);
}

bool Semaforo::Sblocca() const
{
    const QString f = file();
    if (f.isEmpty())
        return false;
    // A lock already gone counts as success, so a repeated Sblocca still returns true.
    return !QFileInfo::exists(f) || QFile::remove(f);
}

bool Semaforo::Bloccato() const
{
    const QString f = file();
    return !f.isEmpty() && QFileInfo::exists(f);
}

} // namespace archive
