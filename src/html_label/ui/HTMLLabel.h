#pragma once

// HTMLLabel: a label that lays out and draws a small HTML document (html::HTMLDocument lists the
// subset; html_label/Render.h the layout rules), with optional vertical scrolling, links with a
// pointing hand and tooltips, and script links to operations of its host window.
//
// Hosting it:
//
//     auto *lbl = new HTMLLabel(this);
//     lbl->setAppearance(0);              // flat
//     lbl->setBorderStyle(0);             // no frame
//     lbl->setBackColor(html::kSystemButtonFace);
//     lbl->setDefaultFontName("Arial");   // drawn as Liberation Sans
//     lbl->setDefaultFontSize(10);
//     lbl->setDocumentHTML(testo);        // reads the document; lays it out at once if the
//                                         // window is already visible
//     // in the host's resizeEvent (it also runs when the window first takes its size):
//     lbl->Refresh(false);                // lays the document out again for the label's size
//
// With EnableAnchors, a click on a link raises HyperlinkClick(Href) 100 ms later, outside the
// mouse handling; a target "#name" scrolls to the element of that NAME or ID instead when
// EnableScroll is on; a target "VB:Name(arg, ...)" calls the operation the host registered
// under that name with RegistraOperazione, and nothing else. EnableAnchors is read when the
// document is set.
//
// Pictures (IMG SRC, BODY BACKGROUND) are asked of the host through the LoadImage callback at
// every drawing; without one, only a plain file name of the program's own "images" resource
// folder is read, never a path written in the document.
//
// Properties keep the names under which the host's saved form stores them: "Appearance",
// "BorderStyle", "BackColor", "EnableAnchors", "EnableScroll", "EnableTooltips",
// "DefaultFontName", "DefaultFontSize" (ReadProperties applies a saved set with its defaults).
// Colours are packed values, red in the lowest byte (html_label/Colours.h); system colours such
// as html::kSystemButtonFace are taken from the palette when drawn.
//
// Reading and drawing never show a message: a document the label does not understand is drawn
// as far as it could be read.

#include "html_label/Colours.h"
#include "html_label/HTMLDocument.h"
#include "html_label/ScriptLink.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QScrollBar;

class HTMLLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString DefaultFontName READ DefaultFontName WRITE setDefaultFontName)
    Q_PROPERTY(float DefaultFontSize READ DefaultFontSize WRITE setDefaultFontSize)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool EnableTooltips READ EnableTooltips WRITE setEnableTooltips)
    Q_PROPERTY(QString DocumentHTML READ DocumentHTML WRITE setDocumentHTML)
    Q_PROPERTY(bool EnableScroll READ EnableScroll WRITE setEnableScroll)
    Q_PROPERTY(bool EnableAnchors READ EnableAnchors WRITE setEnableAnchors)
    Q_PROPERTY(QString DocumentTitle READ DocumentTitle)

public:
    explicit HTMLLabel(QWidget *parent = nullptr);
    ~HTMLLabel() override;

    QString Version() const { return QStringLiteral("0.2.0"); }

    QString DefaultFontName() const { return m_defaultFontName; }
    void setDefaultFontName(const QString &name) { m_defaultFontName = name; }
    float DefaultFontSize() const { return m_defaultFontSize; }
    void setDefaultFontSize(float points) { m_defaultFontSize = points; }
    // Setting another colour blanks the view until the next Refresh.
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 colour);
    // 0 flat, 1 three-dimensional; with BorderStyle 1 the frame is sunken (1) or a plain line (0).
    int Appearance() const { return m_appearance; }
    void setAppearance(int appearance);
    // 0 none, 1 single.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    bool EnableTooltips() const { return m_enableTooltips; }
    void setEnableTooltips(bool on) { m_enableTooltips = on; }
    // The text as stored: line breaks and tabs made blanks, named entities made numeric, runs of
    // blanks collapsed.
    QString DocumentHTML() const { return m_doc.DocumentHTML; }
    void setDocumentHTML(const QString &text);
    // The keys and in-page links follow at once; the scroll bar at the next Refresh or resize.
    bool EnableScroll() const { return m_enableScroll; }
    void setEnableScroll(bool on);
    bool EnableAnchors() const { return m_enableAnchors; }
    void setEnableAnchors(bool on) { m_enableAnchors = on; }
    QString DocumentTitle() const { return m_doc.DocumentTitle(); }

    // Fits the viewport and scroll bar to the label, lays the document out again (PaintOnly
    // false) or only redraws it (true), sets the scroll range and shows the document from the top.
    void Refresh(bool PaintOnly);

    // The picture a document names (IMG SRC, BODY BACKGROUND); a null image for none.
    using LoadImageHandler = std::function<QImage(const QString &Source)>;
    void setLoadImage(LoadImageHandler handler);

    // An operation that "VB:" links may call by name (letter case ignored), with from
    // minArguments to maxArguments text arguments; an empty operation takes the name back.
    void RegistraOperazione(const QString &nome, html::ScriptOperations::Operation operazione,
                            int minArgomenti = 0, int maxArgomenti = 8);

    // The saved properties, in their saved order; absent ones take their defaults
    // ("MS Sans Serif", 10, button face, Appearance 1, BorderStyle 1, EnableTooltips true).
    void ReadProperties(const QVariantMap &bag);
    QList<QPair<QString, QVariant>> WriteProperties() const;

    static QString mstrTagID(const QString &strTag) { return html::HTMLDocument::mstrTagID(strTag); }
    int mintExtractTagAttributes(const QString &strTag) { return m_doc.mintExtractTagAttributes(strTag); }
    void mBuildHierarchy() { m_doc.mBuildHierarchy(); }

    // What the label reads and draws, for tests and diagnostics.
    const html::HTMLDocument &document() const { return m_doc; }
    QWidget *viewport() const { return m_viewport; }
    QScrollBar *scrollBar() const { return m_scroll; }
    const QImage &surface() const { return m_surface; }
    QString clickedHref() const { return m_strClickedHref; }

    // The default picture loader: a plain file name (letters, digits, "_", "-", ".") in the
    // program's "images" resource folder; anything else gives no picture.
    static QImage LoadResourceImage(const QString &source);

Q_SIGNALS:
    void HyperlinkClick(const QString &Href);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class HTMLViewPort;
    int frameWidth() const;
    void fitChildren();
    void allocateSurface(const QSize &size);
    void render(bool layout);
    int scrollOffset() const;
    void viewportPaint(QPainter &painter);
    void keyDown(QKeyEvent *event);
    void mouseMove(const QPoint &point);
    void mouseUp(const QPoint &point);
    void hyperlinkTimer();
    void setScrollValue(int value);

    html::HTMLDocument m_doc;
    html::ScriptOperations m_operations;
    LoadImageHandler m_loadImage;

    QString m_defaultFontName = QStringLiteral("Arial");
    float m_defaultFontSize = 10;
    qint32 m_backColor;
    int m_appearance = 1;
    int m_borderStyle = 1;
    bool m_enableTooltips = false;
    bool m_enableScroll = false;
    bool m_enableAnchors = false;

    QImage m_surface;            // picHTML: the drawing surface, the size of the viewport
    QWidget *m_viewport;         // picViewPort
    QScrollBar *m_scroll;        // vscScroll
    QTimer m_tmrHyperlinkClick;
    QString m_strClickedHref;
};
