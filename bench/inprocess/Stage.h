// The two windows of the in-process benchmarks, the demo form and the peer, placed on
// the same spot of the screen; the one being measured is raised on top, the other's
// context is released, and the host's context is current whenever events run.
#pragma once

#include "../peer/PeerWindow.h"
#include "BenchForm.h"

#include <QWindow>

#include <vector>

enum class Side { Ours, Peer };

struct Look {
    bool roomAxesFog = false;
};

class Stage {
public:
    // False with a message on standard error when a window could not be opened.
    bool Open();
    void Close();

    int DesignedWidth() const { return FDesignedWidth; }
    int DesignedHeight() const { return FDesignedHeight; }

    // Both windows at `width` x `height`, `side` on top and its context current, the
    // camera at start-up and the look applied; events processed.
    void Prepare(Side side, int width, int height, Look look);
    // Makes the host's context current again after a peer measurement.
    void RestoreHost();

    // The back buffer of one frame of each side at the current size.
    std::vector<unsigned char> CaptureOurs();
    std::vector<unsigned char> CapturePeer();

    BenchForm& Form() { return *FForm; }
    QWindow& FormWindow() { return *FFormWindow; }
    PeerWindow& Peer() { return *FPeer; }

private:
    bool Settle(QWindow& window, int width, int height);

    BenchForm* FForm = nullptr;
    QWindow* FFormWindow = nullptr;
    PeerWindow* FPeer = nullptr;
    int FDesignedWidth = 0;
    int FDesignedHeight = 0;
};
