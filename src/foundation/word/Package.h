#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace word {

// The parts of an Open Packaging (zip) file, held in memory in their stored order.
// Reading refuses what a DOCX filled by this program must never carry: macros and relationships
// to outside targets. Writing goes through a temporary file renamed at the end, so a failure
// leaves no half-written document behind.
class Package
{
public:
    // `what` names the file in messages ("il modello", "il file").
    static Package read(const QString &path, const QString &what);

    bool contains(const QString &name) const;
    QByteArray part(const QString &name) const;
    void setPart(const QString &name, const QByteArray &data);
    void removePart(const QString &name);
    QStringList partNames() const;

    void write(const QString &path) const;

private:
    QList<QPair<QString, QByteArray>> m_parts;
};

} // namespace word
