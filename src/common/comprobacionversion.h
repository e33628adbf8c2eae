#pragma once

// What the main window's version-check timer runs once after start-up; the internet updates
// implement it.
class ComprobacionVersion
{
public:
    virtual ~ComprobacionVersion() = default;
    virtual void comprobar() = 0;
};
