#pragma once

#include <QString>

// The advice that follows a failed write to DATA.mdb, wherever the program
// reports it: waiting helps when another program holds the file, and only
// the file's rights help when it cannot be written.
namespace content::texts {

inline const QString TryAgainLater = QStringLiteral(u"کمى بعد دوباره امتحان کنيد.");
inline const QString AllowWriting = QStringLiteral(u"اجازه نوشتن در فايل DATA.mdb را به برنامه بدهيد.");

} // namespace content::texts
