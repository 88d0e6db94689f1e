#pragma once

#include <QQuickItem>
#include <QString>

/// The item named `name` (its objectName) in the tree below `root`, or null.
inline QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}
