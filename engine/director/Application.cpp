/*
 * Keeps an unowned pointer to the application constructed last, cleared when that object is
 * destroyed.
 */
#include "engine/director/Application.h"

namespace qe {

namespace {
Application* gApplication = nullptr;
}

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() {
    return gApplication;
}

} // namespace qe
