#include "syndicates/ui/teclaspena.h"

#include "season/ui/teclas.h"

#include <QKeyEvent>

bool esEnter(const QKeyEvent *event)
{
    return claseTecla(event) == ClaseTecla::Enter;
}

bool teclaRechazada(const QKeyEvent *event, ReglaTecla regla)
{
    if (regla == ReglaTecla::Libre || claseTecla(event) != ClaseTecla::Caracter)
        return false;
    const QChar c = caracterTecla(event);
    const bool digito = c >= u'0' && c <= u'9';
    switch (regla) {
    case ReglaTecla::Libre:
        return false;
    case ReglaTecla::Letras:
        return !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
    case ReglaTecla::Digitos:
        return !digito;
    case ReglaTecla::SinPuntoNiComa:
        return c == u'.' || c == u',';
    }
    return false;
}

BoxKind tipoCaja(ReglaTecla regla)
{
    switch (regla) {
    case ReglaTecla::Letras:
        return BoxKind::ShortName;
    case ReglaTecla::Digitos:
        return BoxKind::Digits;
    case ReglaTecla::SinPuntoNiComa:
        return BoxKind::Document;
    case ReglaTecla::Libre:
        break;
    }
    return BoxKind::Name;
}
