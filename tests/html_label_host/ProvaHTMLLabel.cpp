// A small window that hosts HTMLLabel as the information sheets do, and with a rich page, to try
// the label by hand: velsor_prova_html_label [giuridici|pagamenti|ricco].

#include "html_label/ui/HTMLLabel.h"
#include "html_label_ui/DocumentiSchede.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A page that lays its label out again whenever it is resized, as the sheets do.
class Pagina : public QWidget
{
public:
    // Sets the label up in one of two ways: rich, with links, scrolling, tooltips and a frame, or
    // flat and of fixed size like the sheets. The document is set last; the page is not visible
    // yet, so the layout comes with the Refresh in resizeEvent.
    Pagina(const QString &documento, bool ricca, QLabel *stato)
    {
        auto *layout = new QVBoxLayout(this);
        m_label = new HTMLLabel(this);
        if (ricca) {
            m_label->setEnableAnchors(true);
            m_label->setEnableScroll(true);
            m_label->setEnableTooltips(true);
            m_label->setBorderStyle(1);
            m_label->setAppearance(1);
            // Answers "logo" alone. Another source, such as "nessuna" in the rich page, gets a
            // null image, which lets the missing picture's alt text be tried.
            m_label->setLoadImage([](const QString &source) {
                if (source == QLatin1String("logo")) {
                    QImage img(120, 40, QImage::Format_RGB32);
                    img.fill(QColor(40, 90, 160));
                    QPainter p(&img);
                    p.setPen(Qt::white);
                    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Velsor"));
                    return img;
                }
                return QImage();
            });
            // Reached from the rich page's "VB:Apri" link, which raises no HyperlinkClick. The
            // callback keeps the bare stato pointer, so stato must outlive the label's clicks.
            m_label->RegistraOperazione(QStringLiteral("Apri"), [stato](const QStringList &a) {
                stato->setText(QStringLiteral("Operazione Apri con %1 argomenti: %2").arg(a.size()).arg(a.join(u'|')));
            });
            QObject::connect(m_label, &HTMLLabel::HyperlinkClick, stato, [stato](const QString &href) {
                stato->setText(QStringLiteral("HyperlinkClick: ") + href);
            });
        } else {
            m_label->setAppearance(0);
            m_label->setBorderStyle(0);
            // The sheet's 7740 x 6915 twips at 15 to the pixel: 516 x 461.
            m_label->setFixedSize(516, 461);
        }
        m_label->setBackColor(ricca ? html::kColourWhite : html::kSystemButtonFace);
        m_label->setDefaultFontName(QStringLiteral("Arial"));
        m_label->setDefaultFontSize(10);
        m_label->setDocumentHTML(documento);
        layout->addWidget(m_label);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // A full Refresh breaks the lines again for the new width; it also takes a scrolled page
        // back to its top.
        m_label->Refresh(false);
    }

private:
    HTMLLabel *m_label;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Prova HTMLLabel"));
    auto *layout = new QVBoxLayout(&finestra);
    auto *schede = new QTabWidget(&finestra);
    auto *stato = new QLabel(QStringLiteral("Pronto"), &finestra);
    // The order of the tabs matters: the indexes 1 and 2 below select them by position.
    schede->addTab(new Pagina(schede::DocumentoDatiGiuridici(), false, stato), QStringLiteral("Dati giuridici"));
    schede->addTab(new Pagina(schede::DocumentoPagamenti(), false, stato), QStringLiteral("Pagamenti"));
    schede->addTab(new Pagina(schede::DocumentoRicco(), true, stato), QStringLiteral("Pagina ricca"));
    layout->addWidget(schede);
    layout->addWidget(stato);
    // Without an argument scelta is empty and matches neither word, so the first tab stays, as it
    // does for "giuridici".
    const QString scelta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (scelta == QLatin1String("pagamenti"))
        schede->setCurrentIndex(1);
    else if (scelta == QLatin1String("ricco"))
        schede->setCurrentIndex(2);
    finestra.resize(560, 560);
    finestra.show();
    return app.exec();
}
