// A form of the class library on the headless screen, built by each test on the program's
// thread, and temporary folders mapped as drives.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Dos.h"
#include "TempFiles.h"
#include "TestKit.h"
#include "Vcl.h"

namespace controls_test {

namespace fs = std::filesystem;

using testkit::ReadFile;
using testkit::WriteFile;

// Folders named twkvcl-*, so that one left behind shows which tests made it.
struct TempDir : testkit::TempDir {
    TempDir() : testkit::TempDir("twkvcl") {}
};

// The test form: client area of the given size at (100, 100) of the 800x600 headless screen.
class FormTest : public ::testing::Test {
protected:
    static constexpr int kLeft = 100, kTop = 100;

    void StartForm(std::function<void(vcl::TForm&)> build, testkit::Env env = {}, int clientW = 300,
                   int clientH = 200) {
        p.Start(
            [this, build, clientW, clientH](int argc, char** argv) {
                vcl::InitModule();
                vcl::SetCommandLine(argc, argv);
                vcl::Application->CreateForm(form);
                form->SetBorderStyle(vcl::bsSingle);
                form->SetCaption("Controls");
                form->SetBounds(kLeft, kTop, 50, 50);
                form->SetClientWidth(clientW);
                form->SetClientHeight(clientH);
                build(*form);
                vcl::Application->Run();
                vcl::DoneModule();
                return 0;
            },
            {}, std::move(env));
    }

    // A point of a control's client area on the screen.
    gfx::Point At(vcl::TControl* c, int x, int y) {
        gfx::Point pt;
        p.Call([&] {
            const vcl::TPoint o = c->ClientOriginInForm();
            pt = win::ClientToScreen(form->Handle(), {o.x + x, o.y + y});
        });
        return pt;
    }

    // A point measured from a control's outer corner, border included, on the screen.
    gfx::Point Outer(vcl::TControl* c, int x, int y) {
        gfx::Point pt;
        p.Call([&] {
            const vcl::TPoint o = c->BoundsOriginInForm();
            pt = win::ClientToScreen(form->Handle(), {o.x + x, o.y + y});
        });
        return pt;
    }

    gfx::Pixel OuterPixelOf(vcl::TControl* c, int x, int y) {
        const gfx::Point pt = Outer(c, x, y);
        return p.PixelAt(pt.x, pt.y);
    }

    // What the screen shows at a point of a control.
    gfx::Pixel PixelOf(vcl::TControl* c, int x, int y) {
        const gfx::Point pt = At(c, x, y);
        return p.PixelAt(pt.x, pt.y);
    }

    // How many pixels of a colour the screen shows in a row of a control, from x0 to x1 - 1.
    int CountInRow(vcl::TControl* c, int y, int x0, int x1, gfx::Pixel colour) {
        const gfx::Point o = At(c, 0, 0);
        const gfx::Surface shot = p.Screenshot();
        int n = 0;
        for (int x = x0; x < x1; ++x) n += shot.GetPixel(o.x + x, o.y + y) == colour;
        return n;
    }

    testkit::Program p;
    vcl::TForm* form = nullptr;
};

constexpr gfx::Pixel kFace = gfx::Rgb(192, 192, 192), kWhite = gfx::Rgb(255, 255, 255),
                     kBlack = gfx::Rgb(0, 0, 0), kGrey = gfx::Rgb(128, 128, 128), kNavy = gfx::Rgb(0, 0, 128),
                     kRed = gfx::Rgb(255, 0, 0), kBlue = gfx::Rgb(0, 0, 255), kGreen = gfx::Rgb(0, 255, 0);

}  // namespace controls_test
