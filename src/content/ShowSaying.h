#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class DataControl;

// Choosing the next saying: one of the least-shown sayings at random, its
// three texts decoded into Shared().CurrentSaying, its counter raised, then
// `openPopup` shows it. When every counter has reached 32767 they all start
// again from 0 in one transaction and the chosen saying is not counted.
//
// Database errors reach the caller as DataError, before anything is counted;
// an empty table or one without any count is a NoSayingError. A tampered text
// ends the process from inside its decoder.
struct NoSayingError : std::runtime_error {
    NoSayingError() : std::runtime_error("no saying to show") {}
};

inline constexpr int ShowCeiling = 32767;

void ShowSaying(DataControl& AdoVelmora, const std::function<void()>& openPopup);

// The file name after the last backslash or '/' of a path.
QString FileNameOfPath(const QString& path);
