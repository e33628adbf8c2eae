/*
 * Declares the Enter test for key events.
 */
#pragma once

class QKeyEvent;

bool esEnter(const QKeyEvent *event);
