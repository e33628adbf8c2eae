#pragma once

// Values of the build that name the program's version and its maker.
namespace Fabricante {

inline constexpr int VersionPrograma = 160000;
inline constexpr char VersionTexto[] = "16.00.05";
inline constexpr char Temporada[] = "15/16";
inline constexpr char Nombre[] = "Velmoro Soft";
inline constexpr char CorreoContacto[] = "corvanta@velmoro.example";
inline constexpr char Web[] = "https://www.velmoro.example/corvanta";
// The update server's host (the setting "Servidor" overrides it).
inline constexpr char Servidor[] = "www.velmoro.example";
// The public Ed25519 key the maker signs releases with, base64 (the setting "ClaveFirma"
// overrides it). Its private key is kept by the maker, outside the sources.
inline constexpr char ClaveFirma[] = "e+JAKcyFXM/u6uaha46K6jTz6JtFNJi/cJQHoINrzxY=";

} // namespace Fabricante
