/*
 * Runs once a frame: presses the queued buttons that have come due, then turns touches into
 * pointer events. A touch that begins is tested against the registered graphics, and the topmost
 * hit fixes the down, click and drag targets by climbing to the nearest object with a fitting
 * handler. A pointer record holds these targets until the finger lifts, so later phases go to them
 * and not to whatever lies under the finger by then. Register and Unregister keep each graphic's
 * hitSlot equal to its index in the list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

constexpr const char* kNoButton = "Cannot press {}: no active button there";
constexpr const char* kNotInteractable = "Cannot press {}: the button does not take clicks now";

// The first object from `start` upwards with an active component taking events of type I.
template <class I>
GameObject* HandlerOf(GameObject* start) {
    // The nearest object wins, so a label inside a button resolves to the button unless the label
    // takes the event itself.
    for (GameObject* g = start; g; g = g->parent())
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
    return nullptr;
}

template <class I, class Call>
void Send(GameObject* target, Call call) {
    if (!target) return;
    // Takers are collected first and called afterwards, so the component list is not being walked
    // while handlers run.
    std::vector<I*> takers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled())
            if (auto* i = dynamic_cast<I*>(c.get())) takers.push_back(i);
    for (I* i : takers) call(*i);   // a taker may change the component list
}

// Sibling indices from the root down: later paths are drawn later, so on top.
std::vector<int> HierarchyPath(const GameObject& go) {
    std::vector<int> path;
    // Compared element by element: {0, 3} beats {0, 2, 5}, and a child {0, 2, 1} beats its parent
    // {0, 2}, since a prefix sorts first.
    for (const GameObject* g = &go; g; g = g->parent()) path.push_back(g->transform().GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

GameObject* EventSystem::ObjectAt(std::string_view path) {
    // "Hud/Shop/Buy" looks for a root named Hud and then for "Shop/Buy" below it; without a slash
    // the whole path is the root's name.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    Runtime& rt = Runtime::Current();
    for (Scene* scene : {&rt.ActiveScene(), &rt.SurviveScene()})
        for (auto& root : scene->roots()) {
            if (root->name != rootName) continue;
            GameObject* found = root.get();
            if (slash != std::string_view::npos) {
                Transform* t = root->transform().Find(path.substr(slash + 1));
                found = t ? &t->gameObject() : nullptr;
            }
            // An inactive match does not end the search: another root of the same name, or one in
            // the surviving scene, may still answer.
            if (found && found->activeInHierarchy()) return found;
        }
    return nullptr;
}

EventSystem::EventSystem() {
    Runtime::Current().AddFrameTask([this] {
        Process();
        return true;
    });
}

EventSystem& EventSystem::Get() { return Runtime::Current().Service<EventSystem>(); }

// Unlike Get, creates nothing, and gives null when there is no runtime.
EventSystem* EventSystem::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<EventSystem>() : nullptr;
}

void EventSystem::Register(Graphic& g) {
    // A slot of 0 or more means already listed, so registering twice adds no second entry.
    if (g.hitSlot >= 0) return;
    g.hitSlot = static_cast<int32_t>(graphics.size());
    graphics.push_back(&g);
}

void EventSystem::Unregister(Graphic& g) {
    const auto slot = static_cast<size_t>(g.hitSlot);
    // Checks that the slot really holds this graphic, so a repeated or stray call changes nothing.
    if (g.hitSlot < 0 || slot >= graphics.size() || graphics[slot] != &g) return;
    // The last graphic fills the gap, so removal needs no shifting: taking A out of A, B, C leaves
    // C, B. List order therefore says nothing about drawing order.
    graphics[slot] = graphics.back();
    graphics[slot]->hitSlot = static_cast<int32_t>(slot);
    graphics.pop_back();
    // Comes last because when g is itself the final entry, the lines above write its old slot
    // back.
    g.hitSlot = -1;
}

Graphic* EventSystem::Raycast(const Vector2& screen) const {
    Graphic* best = nullptr;
    int bestOrder = 0;
    std::vector<int> bestPath;
    for (Graphic* g : graphics) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        Canvas* canvas = g->canvas();
        RectTransform* rect = g->rectTransform();
        if (!canvas || !rect || !canvas->isActiveAndEnabled()) continue;
        Canvas* root = canvas->rootCanvas();
        // Position and order are judged by the root canvas, whose camera is null for an overlay.
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, root->EventCamera())) continue;
        if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
        const int order = root->sortingOrder;
        // A higher sorting order wins outright; hierarchy paths only settle ties between equal
        // orders.
        if (best && order < bestOrder) continue;
        std::vector<int> path = HierarchyPath(g->gameObject());
        if (best && order == bestOrder && path < bestPath) continue;
        best = g;
        bestOrder = order;
        bestPath = std::move(path);
    }
    return best;
}

bool EventSystem::PressButton(std::string_view path) {
    GameObject* go = ObjectAt(path);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled()) {
        Log::Warning(fmt::format(kNoButton, path));
        return false;
    }
    if (!button->Press()) {
        Log::Warning(fmt::format(kNotInteractable, path));
        return false;
    }
    return true;
}

void EventSystem::PressButton(double at, std::string path) {
    // upper_bound places a press after those with the same time, so equal times run in the order
    // they were queued.
    auto it = std::upper_bound(presses.begin(), presses.end(), at, [](double t, const Press& p) { return t < p.at; });
    presses.insert(it, Press{at, std::move(path)});
}

EventSystem::Pointer* EventSystem::PointerOf(int fingerId) {
    for (auto& p : pointers)
        if (p.data.pointerId == fingerId) return &p;
    return nullptr;
}

void EventSystem::Process() {
    if (!presses.empty()) {
        // Unscaled time, so presses still come due while game time is slowed or stopped.
        const double now = Time::unscaledTimeAsDouble();
        size_t due = 0;
        while (due < presses.size() && presses[due].at <= now) ++due;
        // Due presses leave the queue before any runs, as a click listener may queue more. One
        // queued that way waits for the next pass, even if its time has already come.
        std::vector<Press> ready(std::make_move_iterator(presses.begin()), std::make_move_iterator(presses.begin() + static_cast<std::ptrdiff_t>(due)));
        presses.erase(presses.begin(), presses.begin() + static_cast<std::ptrdiff_t>(due));
        for (auto& p : ready) PressButton(p.path);
    }
    InputState* input = InputState::Find();
    if (!input) return;
    // By index and by value: the list is the input state's own, read again after each handler.
    for (size_t i = 0; i < input->touches().size(); ++i) {
        const engine::Touch touch = input->touches()[i];
        HandleTouch(touch);
    }
}

void EventSystem::HandleTouch(const engine::Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        Graphic* hit = Raycast(touch.position);
        // A touch that begins over no graphic starts no pointer.
        if (!hit) return;
        // Drops a record left under the same finger, so that a lookup by finger id finds one at
        // most.
        pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                      [&](const Pointer& p) { return p.data.pointerId == touch.fingerId; }),
                       pointers.end());
        Pointer p;
        p.data.pointerId = touch.fingerId;
        p.data.position = p.data.pressPosition = touch.position;
        Canvas* canvas = hit->canvas();
        p.data.pressEventCamera = canvas ? canvas->rootCanvas()->EventCamera() : nullptr;
        GameObject* at = &hit->gameObject();
        p.downTarget = HandlerOf<IPointerDownHandler>(at);
        p.clickTarget = HandlerOf<IPointerClickHandler>(at);
        p.dragTarget = HandlerOf<IDragHandler>(at);
        // The pressed object is the click target if there is one, else the object that takes the
        // down event.
        p.data.pointerPress = p.clickTarget.Get() ? p.clickTarget : p.downTarget;
        p.data.pointerDrag = p.dragTarget;
        // Listed before the down handlers run, so that the pointer already exists if they come
        // back into the event system.
        pointers.push_back(p);
        PointerEventData data = p.data;
        Send<IPointerDownHandler>(p.downTarget.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        return;
    }
    Pointer* found = PointerOf(touch.fingerId);
    if (!found) return;
    Pointer p = *found;   // handlers may press again and move the list
    // Measured against the previous position, so it must come before that is overwritten.
    p.data.delta = touch.position - p.data.position;
    p.data.position = touch.position;
    const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (!lifted) {
        if (touch.phase == TouchPhase::Moved && p.dragTarget) {
            // Small moves stay a tap. Past the threshold, measured from where the press began, the
            // same event sends both the begin and the first drag; dragging then stays on even if
            // the finger returns.
            if (!p.data.dragging && glm::length(touch.position - p.data.pressPosition) >= DragThreshold) {
                p.data.dragging = true;
                Send<IBeginDragHandler>(p.dragTarget.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
            }
            if (p.data.dragging) Send<IDragHandler>(p.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(p.data); });
        }
        // Looked up again because a handler may have changed the list and left the earlier pointer
        // dangling.
        if (Pointer* again = PointerOf(touch.fingerId)) again->data = p.data;
        return;
    }
    // The record goes before the handlers run; they are served from the local copy.
    pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                  [&](const Pointer& q) { return q.data.pointerId == touch.fingerId; }),
                   pointers.end());
    // Goes to the object that was pressed, wherever the finger is lifted, and for a cancelled
    // touch too.
    Send<IPointerUpHandler>(p.downTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (p.data.dragging)
        Send<IEndDragHandler>(p.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    // A tap clicks what it pressed when it is lifted over it again and was not a drag.
    if (touch.phase != TouchPhase::Ended || p.data.dragging || !p.clickTarget) return;
    // Cast after the up handlers, so anything they hid or moved is judged as it stands now.
    Graphic* hit = Raycast(touch.position);
    // Compares click handlers rather than graphics: pressing a button's icon and lifting over its
    // label still clicks.
    if (hit && HandlerOf<IPointerClickHandler>(&hit->gameObject()) == p.clickTarget.Get())
        Send<IPointerClickHandler>(p.clickTarget.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
}

}  // namespace engine::ui
