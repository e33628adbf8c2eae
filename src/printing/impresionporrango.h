#pragma once

// A window whose slips the range dialog prints: the face-print window, the plain-paper window
// and the import window's print part.
class ImpresionPorRango
{
public:
    virtual ~ImpresionPorRango() = default;
    // The slips the window counts (its slip scroll bar's maximum).
    virtual int numeroBoletos() const = 0;
    // Prints the slips lim1 to lim2; returns when the print has finished or was cancelled.
    virtual void imprimirRango(int lim1, int lim2) = 0;
};
