#pragma once

// A seam is one replaceable service object: the real one by default, a test's
// stand-in while a ScopedSeam is alive.
namespace platform {

template <class Service>
class Seam {
public:
    explicit Seam(Service& production) : production_(production) {}
    Service& get() const { return current_ ? *current_ : production_; }
    void replace(Service* stand_in) { current_ = stand_in; }

private:
    Service& production_;
    Service* current_ = nullptr;
};

// Puts a stand-in in place for the lifetime of this object.
template <class Service>
class ScopedSeam {
public:
    ScopedSeam(Seam<Service>& seam, Service& stand_in) : seam_(seam) { seam_.replace(&stand_in); }
    ~ScopedSeam() { seam_.replace(nullptr); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Seam<Service>& seam_;
};

} // namespace platform
