/*
 * Shows a small frameless notice in the middle of the primary screen while a document is being
 * written. AttesaWord hides the window behind a function taking a bool, so that the code doing the
 * work needs no knowledge of the widget.
 */
#include "foundation/ui/Attendere.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <memory>

Attendere::Attendere(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Attendere"));
    setWindowTitle(QString());
    // Keeps the focus in the window the user was working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    m_lblMessaggio = new QLabel(QStringLiteral("Sto scrivendo il prospetto in un documento Word (.docx)\n"
                                               "Attendere, prego..."),
                                this);
    m_lblMessaggio->setObjectName(QStringLiteral("lblMessaggio"));
    m_lblMessaggio->setAlignment(Qt::AlignCenter);
    m_lblMessaggio->setWordWrap(true);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    m_lblMessaggio->setFont(f);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture1);
    layout->addWidget(m_lblMessaggio, 1);
    // 5610 x 1125 twips, at 15 twips a pixel.
    setFixedSize(374, 75);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // On an available area of 1920 by 1040 at the origin the notice goes to (773, 482).
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

QString Attendere::testo() const { return m_lblMessaggio->text(); }

std::function<void(bool)> AttesaWord()
{
    // std::function needs a copyable target, which a lambda owning a unique_ptr is not. The
    // shared_ptr solves this, and copies of the function all steer the same window.
    auto finestra = std::make_shared<std::unique_ptr<Attendere>>();
    return [finestra](bool mostra) {
        // A second true replaces the window with a new one.
        if (mostra) {
            *finestra = std::make_unique<Attendere>();
            (*finestra)->show();
            QApplication::processEvents(); // drawn before the export keeps the thread busy
        } else {
            // Destroys the window; with none open this does nothing.
            finestra->reset();
        }
    };
}
