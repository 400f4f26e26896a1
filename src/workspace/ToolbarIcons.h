// The toolbar button pictures and the application icon, drawn in code.
#pragma once
#include <QIcon>

enum class ToolbarPicture { Open, Save, Read, Write, Clone, Setup, Preview, About, Application };

QIcon toolbarIcon(ToolbarPicture picture);
