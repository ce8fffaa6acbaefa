#pragma once

#include "layers/layer.h"

#include <QList>
#include <QStringList>

// The picture files a document names that are not there, each once, in the order its layers
// hold the pictures, hidden layers included. Such a picture keeps its place but shows nothing
// until its file is back. A picture that names no file has none to look for.
QStringList missingPictures(const QList<LayerPtr>& layers);
