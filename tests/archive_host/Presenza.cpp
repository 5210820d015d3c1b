// Another station on a data folder: marks its presence there, prints the presence file, and
// stays until its input closes or it is killed.

#include "foundation/FunzioniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const PresenzaPostazione presenza(QString::fromLocal8Bit(argv[1]));
    if (!presenza.attiva())
        return 1;
    std::printf("%s\n", QFile::encodeName(presenza.file()).constData());
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
}
