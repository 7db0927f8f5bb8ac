#pragma once

#include <QImage>
#include <QStringList>

// All pictures side by side, enlarged, for looking at the artwork at once.
namespace sheet {

// Lays the images of `paths` out in rows no wider than `maxWidth`, each
// enlarged `scale` times (nearest neighbour, so single pixels stay visible),
// on a neutral grey. Unreadable files are skipped.
QImage compose(const QStringList& paths, int scale, int maxWidth);

} // namespace sheet
