// The back office: the identification window, then the shop and its main window.

#include "Application.h"
#include "OfficeTexts.h"

using namespace backoffice;

int main(int argc, char** argv) {
    shopui::Application app(argc, argv, text::ApplicationTitle);
    return 0;
}
