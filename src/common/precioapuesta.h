#pragma once

// The price of one bet: the setting "Opciones"/"PrecioApu15" read as a single-precision number,
// 0.75 when unset or unreadable. Read again for every price shown.
double PrecioApuesta();
