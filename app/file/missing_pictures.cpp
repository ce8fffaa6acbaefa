#include "missing_pictures.h"

#include "drawing/image_step.h"

#include <QFileInfo>
#include <QSet>

QStringList missingPictures(const QList<LayerPtr>& layers) {
    QStringList missing;
    // Many pictures may name one file; it is looked for once.
    QSet<QString> looked;
    for (const LayerPtr& layer : layers) {
        for (const StepPtr& step : layer->steps().value()) {
            if (step->kind() != StepKind::image)
                continue;
            const QString& path = static_cast<const ImageStep&>(*step).imagePath();
            // A picture without a file name has nothing to look for, nor to name.
            if (path.isEmpty() || looked.contains(path))
                continue;
            looked.insert(path);
            if (!QFileInfo(path).isFile())
                missing.append(path);
        }
    }
    return missing;
}
