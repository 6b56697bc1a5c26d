#include <QPrintDialog>
#include <fstream>
