#include <QPrintDialog>
#include <QPrinter>
