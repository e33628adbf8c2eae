#pragma once

#include "betfiles/ficherooficial.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QRandomGenerator>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class Grid;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class VentanaImportar;

// The print side of the window (the frame "Imprimir quinielas", "Imprimir Un&o", "Imprimir &Todos",
// "&Ajustes de Impresión"), loaded at the end of the window's load and unloaded with it.
class ImpresionDeImportar
{
public:
    virtual ~ImpresionDeImportar() = default;
    virtual void cargar() = 0;
    virtual void descargar() = 0;
};
using FabricaImpresionImportar =
    std::function<std::unique_ptr<ImpresionDeImportar>(VentanaImportar &)>;

// "Form32": brings columns made elsewhere into "Arimp.tmp" (text files, old text files after
// their conversion) or shows the slips of an official JSON file, slip by slip.
class VentanaImportar : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaImportar(QWidget *parent = nullptr);
    ~VentanaImportar() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaImportar> ventana{"Form32"};
        static constexpr ControlName<Grid> rejillaBoleto{"MSFlexGrid1"};
        static constexpr ControlName<QScrollBar> barraBoletos{"HScroll1"};
        static constexpr ControlName<QLabel> etiquetaApuestas{"Label1"};
        static constexpr ControlName<QLabel> etiquetaImporte{"Label3"};
        static constexpr ControlName<QLabel> etiquetaArchivo{"Label4"};
        static constexpr ControlName<QLabel> etiquetaPleno15{"Label5"};
        static constexpr ControlName<QLabel> etiquetaNumeroBoleto{"Label11"};
        static constexpr ControlName<QLabel> tituloBoleto{"Label10"};
        static constexpr ControlName<QLabel> tituloPleno15{"Label2"};
        static constexpr ControlName<QPushButton> botonImportarTexto{"Command9"};
        static constexpr ControlName<QPushButton> botonConvertir{"Command10"};
        static constexpr ControlName<QPushButton> botonImportarJson{"Command7"};
        static constexpr ControlName<QPushButton> botonImprimirUno{"Command2"};
        static constexpr ControlName<QPushButton> botonImprimirTodos{"Command3"};
        static constexpr ControlName<QPushButton> botonAjustesImpresion{"Command1"};
        static constexpr ControlName<QPushButton> botonCompletar{"Command5"};
        static constexpr ControlName<QPushButton> botonGenerarOficial{"Command6"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command4"};
        static constexpr ControlName<QPushButton> botonSalir{"Command8"};
        static constexpr ControlName<QGroupBox> marcoImprimir{"Frame1"};
        // opcionesImpresion, in their order
        static constexpr ControlName<QRadioButton> opcionCaraBoletos{"Option1"};
        static constexpr ControlName<QRadioButton> opcionCuartillas{"Option2"};
        static constexpr ControlName<QRadioButton> opcionFolios{"Option3"};
        static constexpr ControlName<QRadioButton> opcionDorso{"Option4"};
    };

    // Makes the print side of every new window; none while it is not set.
    inline static FabricaImpresionImportar fabricaImpresion;

    // Columns in "Arimp.tmp" after the last text import or completion (0 after a JSON import).
    qint64 NCC = 0;
    // The season folder, for the jornada dates of the official file.
    QString rutaTemporada;

    // The number of slips the scroll bar offers and the slip shown.
    int numeroBoletos() const;
    int boletoMostrado() const;
    QString archivoImportado() const { return m_archivoImportado; }
    // The text of a cell of the slip shown, for the printing of imported slips.
    QString celdaBoleto(int fila, int columna) const;
    // The frame "Imprimir quinielas" with its four paper choices and the print buttons, handed
    // to the printing of imported slips, which wires them.
    struct ControlesImpresion
    {
        QGroupBox *marco;
        // "En cara de boletos oficiales", "En cuartillas", "En folios o A4", "En dorso".
        std::array<QRadioButton *, 4> opciones;
        QPushButton *imprimirUno;
        QPushButton *imprimirTodos;
        QPushButton *ajustes;
    };
    ControlesImpresion controlesImpresion() const
    {
        return {marcoImprimir, opcionesImpresion, botonImprimirUno, botonImprimirTodos,
                botonAjustesImpresion};
    }
    // The imported file's name, the shown slip's Pleno al 15 ("1-M") and its number.
    QString textoArchivo() const;
    QString textoPleno15() const;
    QString textoNumeroBoleto() const;
    BusyState &ocupado() { return m_busy; }

    // Seeds the generator of the completion's random columns (tests).
    void sembrar(quint32 semilla) { m_generador.seed(semilla); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void importarTexto();
    // Converts an old file to the Pleno al 15 in goals, then imports it.
    void convertirEImportar();
    void importarJson();
    void completarA200();
    // The official file from the imported columns.
    void generarFicheroOficial();
    void Escrol();
    void EscrolJSON();
    void mostrarBoletoElegido();
    void leerTexto();
    void vaciar(const QString &ruta);
    void sinColumnas();
    void mostrarCuenta(qint64 apuestas);
    void limpiarColumnas();

    BusyState m_busy;
    Grid *rejillaBoleto;
    QScrollBar *barraBoletos;
    QLabel *etiquetaApuestas, *etiquetaImporte, *etiquetaArchivo, *etiquetaPleno15,
        *etiquetaNumeroBoleto;
    QPushButton *botonImportarTexto, *botonConvertir, *botonImportarJson, *botonImprimirUno,
        *botonImprimirTodos, *botonAjustesImpresion, *botonCompletar, *botonGenerarOficial,
        *botonAyuda, *botonSalir;
    QGroupBox *marcoImprimir;
    std::array<QRadioButton *, 4> opcionesImpresion{};

    QString m_archivoImportado;
    QString m_filtro;
    int m_longLinea = 0;
    bool m_modoJSON = false;
    FicheroOficial::Lectura m_json;
    QRandomGenerator m_generador;
    std::unique_ptr<ImpresionDeImportar> m_impresion;
};
