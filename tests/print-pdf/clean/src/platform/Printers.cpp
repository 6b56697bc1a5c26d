// The platform's own chooser may choose the system printer.
auto printer = ChooseSystemPrinter(parent, prompter);
