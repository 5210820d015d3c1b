// Draws the program's own pictures: the edition icons, the header pictures of the start and exit
// screens and the main window's backgrounds. Build and run once from this folder:
//   g++ -std=c++17 -fPIC GeneraImmagini.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/genera
//   QT_QPA_PLATFORM=offscreen /tmp/genera .
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// nome ends the names of the JPEG files; scuro and chiaro are the two ends of the gradients.
struct Tinta
{
    const char *nome;
    QColor scuro, chiaro;
};

// The order matters: main picks the icon tints by position, 0 for the first icon and 1 for the
// second.
const Tinta kTinte[] = {{"Verde", QColor(0, 72, 40), QColor(90, 170, 110)},
                        {"Blu", QColor(0, 40, 100), QColor(90, 140, 210)}};

void icona(const QString &file, const Tinta &t, const QString &lettera)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first; what lies outside the rounded
    // square stays transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 64, 64);
    g.setColorAt(0, t.chiaro);
    g.setColorAt(1, t.scuro);
    p.setBrush(g);
    p.setPen(QPen(Qt::white, 2));
    // The 2-pixel outline straddles the edge, reaching from 2 to 62, so it is not clipped by the
    // 64-pixel image.
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
    QFont f(QStringLiteral("Liberation Serif"), 34, QFont::Bold);
    p.setFont(f);
    p.setPen(Qt::white);
    // A box 60 high instead of 64 centres the letter two pixels above the middle of the icon.
    p.drawText(QRect(0, 0, 64, 60), Qt::AlignCenter, lettera);
    p.end();
    img.save(file);
}

// Every size is derived from the width, so the header looks alike at each resolution. Multiplying
// before the integer division keeps the ratio: 800 gives 129 rows.
void intestazione(const QString &file, int larghezza, const Tinta &t)
{
    // Same proportions as the boxes of the start screen (about 6.2 : 1).
    const int altezza = larghezza * 1830 / 11280;
    QImage img(larghezza, altezza, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, larghezza, 0);
    g.setColorAt(0, t.scuro);
    g.setColorAt(1, t.chiaro);
    p.fillRect(img.rect(), g);
    // A row of rising bars: amounts that grow with time.
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        // Heights grow evenly from 0.2 of the picture at i = 0, by 0.6/13 a step. Each bar stands
        // 0.08 above the bottom edge.
        const double h = altezza * (0.2 + 0.6 * i / double(n - 1));
        const double w = larghezza * 0.025;
        const double x = larghezza * 0.55 + i * w * 1.5;
        p.fillRect(QRectF(x, altezza - h - altezza * 0.08, w, h), QColor(255, 255, 255, 70));
    }
    QFont f(QStringLiteral("Liberation Serif"), 10, QFont::Bold);
    // The pixel size replaces the 10 points given above and ties the text to the picture: at 129
    // rows the title is 58 pixels and the line below it 15.
    f.setPixelSize(altezza * 45 / 100);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(larghezza * 4 / 100, 0, larghezza / 2, altezza * 75 / 100), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Velsor"));
    QFont s(QStringLiteral("Liberation Sans"), 10);
    s.setPixelSize(altezza * 12 / 100);
    p.setFont(s);
    p.drawText(QRect(larghezza * 4 / 100, altezza * 62 / 100, larghezza / 2, altezza * 25 / 100),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("consulenza giuridica e calcolo"));
    // The painter is closed before saving, so the drawing is finished when the image is written.
    p.end();
    img.save(file, "JPG", 85);
}

void sfondo(const QString &file, int larghezza, const Tinta &t)
{
    const int altezza = larghezza * 3 / 4;
    QImage img(larghezza, altezza, QImage::Format_RGB32);
    QPainter p(&img);
    // The light centre sits up and to the right. At 800 by 600 the radius is 720 and the farthest
    // corner about 700 away, so the gradient spans the whole picture.
    QRadialGradient g(larghezza * 0.7, altezza * 0.3, larghezza * 0.9);
    g.setColorAt(0, t.chiaro.darker(130));
    g.setColorAt(1, t.scuro.darker(150));
    p.fillRect(img.rect(), g);
    p.end();
    img.save(file, "JPG", 80);
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text with QFont needs a QGuiApplication, so it must exist before the first icon.
    QGuiApplication app(argc, argv);
    const QString radice = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Icons go to a sibling of the target folder, which must already exist because saving does not
    // create it.
    icona(radice + QStringLiteral("/../icons/_Duder2009.png"), kTinte[0], QStringLiteral("%"));
    icona(radice + QStringLiteral("/../icons/_Velsor2009.png"), kTinte[1], QStringLiteral("V"));
    // Each tint gives four headers and five backgrounds, 18 files in all, with names such as
    // Intestazione800Verde.jpg. Width 1400 is made for backgrounds alone.
    for (const Tinta &t : kTinte) {
        for (int w : {800, 1024, 1152, 1280})
            intestazione(radice + QStringLiteral("/Intestazione%1%2.jpg").arg(w).arg(QLatin1String(t.nome)), w, t);
        for (int w : {800, 1024, 1152, 1280, 1400})
            sfondo(radice + QStringLiteral("/Sfondo%1%2.jpg").arg(w).arg(QLatin1String(t.nome)), w, t);
    }
    return 0;
}
