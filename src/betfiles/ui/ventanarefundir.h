#pragma once

#include "platform/ui/busy.h"

#include <QStringList>
#include <QWidget>
#include <array>

class Grid;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Form34": merges the played columns of saved combinations of one jornada into one text file
// of columns without repeats.
class VentanaRefundir : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaRefundir(QWidget *owner = nullptr);

    QString NomG;
    bool Funcionando = false;

    QLabel *Label5;
    QLabel *Label1;
    QGroupBox *Frame2;
    QRadioButton *Option5;
    QRadioButton *Option4;
    QRadioButton *Option3;
    std::array<QLabel *, 3> Label2{};
    QPushButton *Command1;
    QLabel *Label3;
    QLabel *Label4;
    QPushButton *Command2;
    Grid *MSFlexGrid1;
    QPushButton *Command3;
    QProgressBar *ProgressBar1;
    QPushButton *Command4;
    QPushButton *Command5;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void anadir(const QString &documento);

    QStringList m_documentos; // canonical paths of the listed documents
    bool m_detener = false;
    BusyState m_busy;
};
