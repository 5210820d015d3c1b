#pragma once

// The balloon hint of a button: shown once the pointer has rested on it, gone after the display
// time, when the pointer leaves or when a mouse button is pressed on it. The rules are
// tooltip::LogicaToolTip; this class feeds it the owner's events and a timer, and draws.

#include "main_window/LogicaToolTip.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ExToolTip : public QObject
{
    Q_OBJECT
public:
    explicit ExToolTip(QObject *parent = nullptr);
    ~ExToolTip() override;

    bool Alive() const { return m_logica.Alive; }
    QFont Font;
    void setKillTime(int ms) { m_logica.proprieta.KillTime = ms; }
    void setDelayTime(int ms) { m_logica.proprieta.DelayTime = ms; }
    void setToolTipStyle(int s) { m_logica.proprieta.ToolTipStyle = s; }
    void setBackStyle(int s) { m_logica.proprieta.BackStyle = s; }
    void setShadow(bool b) { m_logica.proprieta.Shadow = b; }
    void setIconSize(int px) { m_logica.proprieta.IconSize = px; }
    QColor TextColor;
    QColor BackColor;
    // BackStyle 2 runs from left to right, any style but 1 and 4 from top to bottom.
    QColor GradientColorStart;
    QColor GradientColorEnd;
    // Tiled under BackStyle 4; without a picture that style paints no background.
    QPixmap Picture;

    // Arms the hint on the owner; Icon 0 none, 1-3 a standard icon.
    void ShowToolTip(QWidget *owner, const QString &Title, const QString &Text, int Icon, int Opacity);

    const tooltip::LogicaToolTip &logica() const { return m_logica; }
    QWidget *hint() const { return m_hint; }
    // One tick, as the timer gives it (tests call it with a position of their choice).
    void Tick(const QPoint &puntatore);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void sincronizza();
    void mostra();
    void reimposta();

    tooltip::LogicaToolTip m_logica;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_hint;
    QTimer m_timer;
    QString m_titolo, m_testo;
    int m_icona = 0;
    int m_opacita = 100;
};
