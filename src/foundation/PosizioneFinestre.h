#pragma once

#include <QString>
#include <optional>

// Window placement kept from one run to the next in "Finestre.ini" of the per-user program folder.
//
// One section per window, named like the window's class (every instance shares it), with the keys
// Width, Height, Top, Left (outer size and position, in twips) and WindowState (0 normal,
// 1 minimised, 2 maximised), written in that order. Top and Left of a child of the main window
// count from its client area.
//
// Sizes and positions refer to the desktop size recorded when they were written; when the desktop
// changes, RiscalaFinestre brings them to the new one.
//
// The file is a convenience: a missing file or key, or a value that is not a number (a file
// edited by hand), reads as "nothing stored", and a write the system refuses is ignored.

inline constexpr char kFileFinestre[] = "Finestre.ini";

// What every window needs to take part: where the file lives and the user's preference.
// An empty folder keeps nothing (windows made by tests).
struct MemoriaFinestre
{
    QString strCartellaProgramma;
    bool bMemorizzaFinestre = false;
};

// The program's own: its folder and its preference, from the program-wide state.
MemoriaFinestre MemoriaFinestreProgramma();

enum StatoFinestra : int {
    kFinestraNormale = 0,
    kFinestraRidotta = 1,
    kFinestraIngrandita = 2,
};

// Outer size and position in twips, and the state.
struct PosizioneFinestra
{
    double Width = 0;
    double Height = 0;
    double Top = 0;
    double Left = 0;
    int WindowState = kFinestraNormale;

    bool operator==(const PosizioneFinestra &) const = default;
};

QString PercorsoFileFinestre(const QString &strCartellaProgramma);

// Writes the five keys of the window's section; false when the file could not be written.
bool SalvaPosizioneFinestra(const QString &strCartellaProgramma, const QString &strNomeFinestra,
                            const PosizioneFinestra &posizione);

// The stored number under one key (Width, Height, Top, Left or WindowState), or -1 when there is
// none or the text stored is not a number.
float LeggiPosizioneFinestra(const QString &strCartellaProgramma, const QString &strNomeFinestra,
                             const QString &strChiave);

// The placement a window takes when it opens, or nothing when it keeps its default one: the
// preference is off, nothing is stored, it was closed minimised, or its section is incomplete
// or holds what is not a placement (a state other than 0 and 2, a size not above 0).
std::optional<PosizioneFinestra> PosizioneDaRipristinare(const MemoriaFinestre &memoria,
                                                         const QString &strNomeFinestra);

// Left and Top that put a window of the given size 815 twips above the centre of the screen.
struct PuntoTwip
{
    double Left = 0;
    double Top = 0;
};
PuntoTwip PosizioneCentrata(double larghezzaSchermo, double altezzaSchermo,
                            double larghezzaFinestra, double altezzaFinestra);

// On screen a twip is 1/15 of a device-independent pixel (96 per inch).
inline constexpr int kTwipPerPixel = 15;

// Rescales Width and Left by the ratio of the desktop widths, Height and Top by that of the
// heights (single precision, rounded half to even to whole twips) in every section; a Width or
// Height never comes out larger than the new desktop's; other keys stay as they are. Without the file nothing is created. The recorded desktop size must not be
// zero; false when it is (nothing changes) or when the file could not be rewritten.
bool RiscalaFinestre(const QString &strCartellaProgramma, float sngNuovaLarghezza, float sngNuovaAltezza,
                     float sngLarghezzaSchermo, float sngAltezzaSchermo);
// The same in the program's folder, from the desktop size it recorded (sngLarghezzaSchermo,
// sngAltezzaSchermo); the caller records the new size afterwards.
bool RiscalaFinestre(float sngNuovaLarghezza, float sngNuovaAltezza);
