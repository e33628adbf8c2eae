#pragma once

#include "betfiles/ui/ventanaimportar.h"
#include "printing/ui/impresionimportacion.h"

// The import window's print side: the printing of imported slips, fed by the window.
class ImpresionImportar : public ImpresionDeImportar, public FuenteImportacion
{
public:
    explicit ImpresionImportar(VentanaImportar &ventana);

    void cargar() override;
    void descargar() override;

    qint32 numeroColumnas() const override;
    qint32 numeroBoletos() const override;
    QString rutaArimp() const override;
    QString celda(int fila, int columna) const override;
    QString nombreArchivo() const override;
    QString plenoMostrado() const override;
    QString numeroMostrado() const override;
    BusyState &ocupado() override;

    ImpresionImportacion &impresion() { return *m_impresion; }

private:
    VentanaImportar &m_ventana;
    ImpresionImportacion *m_impresion; // owned by the window
};

// Sets VentanaImportar::fabricaImpresion.
void InstalarImpresionImportar();
