-- wrk script: calls one of territory-server's callable functions, rotating over many signed-in
-- accounts so the load spreads over their records like real players'.
--
--   wrk -t8 -c64 -d20s -s bench/server/functions.lua http://127.0.0.1:PORT -- GetUser TOKENS_FILE
--   wrk ... -- UpdateUser TOKENS_FILE
--
-- TOKENS_FILE holds one id token per line. UpdateUser sets the account's coins to a new value on
-- every call. The last line printed is one summary: requests per second, p50 and p99 latency, and
-- the requests that failed (an HTTP error status, a broken or timed-out connection).

local tokens = {}
local functionName = "GetUser"
local nextIndex = 1
local calls = 0

-- setup() runs in wrk's main script state once per thread, before that thread's init(): it numbers them.
local threadsMade = 0
function setup(thread)
    thread:set("threadIndex", threadsMade)
    threadsMade = threadsMade + 1
end

function init(args)
    functionName = args[1] or "GetUser"
    local file = assert(io.open(args[2] or "tokens.txt", "r"))
    for line in file:lines() do
        if #line > 0 then tokens[#tokens + 1] = line end
    end
    file:close()
    assert(#tokens > 0, "no tokens")
    -- Threads start at different accounts, spread over the list whatever their number (math.random
    -- cannot do it: every thread's script state starts from the same seed, so all would start alike).
    nextIndex = math.floor(((threadIndex or 0) * 0.6180339887 % 1) * #tokens) + 1
end

function request()
    local token = tokens[nextIndex]
    nextIndex = nextIndex % #tokens + 1
    calls = calls + 1
    local body = "{}"
    if functionName == "UpdateUser" then
        body = string.format('{"data":{"coins":%d}}', calls % 2000000000)
    end
    return wrk.format("POST", "/v1/functions/" .. functionName,
                      {["Content-Type"] = "application/json", ["Authorization"] = "Bearer " .. token}, body)
end

function done(summary, latency, requests)
    local seconds = summary.duration / 1e6
    local failed = summary.errors.status + summary.errors.connect + summary.errors.read +
                   summary.errors.write + summary.errors.timeout
    -- done() runs in wrk's main script state, which init() never saw: the caller names the function.
    io.write(string.format("RESULT requests=%d rps=%.0f p50_ms=%.2f p99_ms=%.2f failed=%d\n",
                           summary.requests, summary.requests / seconds,
                           latency:percentile(50) / 1000, latency:percentile(99) / 1000, failed))
end
