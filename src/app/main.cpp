#include <QApplication>
#include <QMainWindow>

#ifndef VELSOR_EDIZIONE_USURA
#error "VELSOR_EDIZIONE_USURA must be 0 or 1"
#endif

static constexpr bool bEdizioneUsura = VELSOR_EDIZIONE_USURA != 0;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString titolo = bEdizioneUsura ? QStringLiteral("Velsor Vadez") : QStringLiteral("Velsor Interessi");
    QMainWindow w;
    w.setWindowTitle(titolo + " v" + VELSOR_VERSION);
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
