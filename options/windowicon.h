#pragma once

// The settings program's window icon, shared by the wizard and the document window.

#include <QIcon>

QIcon optionsWindowIcon();
