#pragma once

#include "platform/error.h"

#include <QString>

// The maker's pages answer in HTML; the value is the text from 9 characters after the first
// "<BODY>" to 2 characters before the first "</BODY>" (tags matched case-sensitively).
// Throws Error when a tag is missing or the value would have a negative length.
QString CortarCuerpo(const QString &html);

// The server folder named by an update reply's body: the text after the first "#" (the whole
// body without one). Empty when the body does not start with "1" (nothing to update).
// Throws ListaNoValidaError when the folder is not a
// single plain segment (EsSegmentoValido).
QString CarpetaDeRespuesta(const QString &cuerpo);

// One folder or file name of letters, digits, ".", "_" and "-", neither "." nor "..".
bool EsSegmentoValido(const QString &texto);

// A file name of a release: 1 to 20 such characters starting with a letter or digit.
bool EsNombreValido(const QString &nombre);

// A record's Destino: "", "Parche", "MisDoc" or one plain segment.
bool EsDestinoValido(const QString &destino);

inline constexpr char ListaNoValida[] = "La lista de actualización recibida no es válida.";

// A reply, list or hash list refused whole; shown as a plain message, not as "Error: ".
class ListaNoValidaError : public Error
{
public:
    ListaNoValidaError() : Error(QString::fromUtf8(ListaNoValida)) {}
    explicit ListaNoValidaError(const QString &texto) : Error(texto) {}
};
