#pragma once
// Included once by each executable that loads the interface, so the statically
// linked QML module "Numora" is found by the engine.
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(NumoraPlugin)
