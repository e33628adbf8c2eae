#pragma once

class QKeyEvent;

// The numeric boxes of the print windows take digits and Backspace; keys that only move or
// erase pass. Enter is left to the caller.
bool teclaNoNumerica(const QKeyEvent *event);
bool esTeclaEnter(const QKeyEvent *event);
